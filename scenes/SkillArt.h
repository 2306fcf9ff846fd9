// The skill bar's pictures, drawn in code: the seven skill icons, the magnet, the lock, fast-forward and
// the highlight of a lit button.
#pragma once

#include "platform/render/Sprite.h"

#include <array>
#include <memory>

namespace tarrow {

class SkillArt {
public:
    static constexpr int kIconSize = 140;  // pixels, drawn at 100 a world unit like every UI picture

    // Icon of skill 0..6: glasses, bomb, hammer, stop, bomb projectile, percent, power.
    static std::array<std::shared_ptr<engine::Sprite>, 7> SkillIcons();
    static std::shared_ptr<engine::Sprite> Magnet();
    static std::shared_ptr<engine::Sprite> Padlock();
    // A locked bar slot, 200 pixels: an opaque sunken face, so nothing of the skill under it shows.
    static std::shared_ptr<engine::Sprite> LockedSlot();
    static std::shared_ptr<engine::Sprite> FastForward();
    // A white rounded-square outline with a soft glow, to be tinted: the frame of a lit button.
    static std::shared_ptr<engine::Sprite> Highlight(int size);
};

}  // namespace tarrow
