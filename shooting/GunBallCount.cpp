// The gun's ball count label, read from the gun after every frame's updates.
#include "shooting/GunBallCount.h"

#include "shooting/Player.h"

namespace tarrow {

std::string GunBallCount::Text(int count) {
    return count > 0 ? "x" + std::to_string(count) : std::string();
}

void GunBallCount::LateUpdate() {
    engine::TextRenderer* shown = label.get();
    const Player* gun = player.get();
    if (!shown || !gun) return;
    // The count changes a few times a turn: its text is made only then.
    if (const int count = gun->NumberWeaponAtGun(); count != textCount_) {
        text_ = Text(count);
        textCount_ = count;
    }
    if (shown->text != text_) shown->text = text_;
}

}  // namespace tarrow
