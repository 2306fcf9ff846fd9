// The free-coins button's look: a skeletal animation for "available" and one for "waiting", and the
// label that says which, with the time left while it waits.
#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <string>

namespace tarrow {

class ButtonRewardVideo : public engine::Component {
public:
    // The animations of the two looks: [0] available, [1] waiting.
    std::array<std::string, 2> arrAnim;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    // The label under the picture, and what it says while the video is available.
    engine::Ref<engine::Text> textLabel;
    std::string strAvailable = "FREE";

    // The look `Index` from its setup pose, looping; out of range is ignored.
    void SetAnimation(int Index);
    // The label while waiting: the time left, as minutes and seconds rounded up.
    void ShowTimeLeft(int64_t ticks);
    // The look shown: 0 available, 1 waiting.
    int shown() const { return shown_; }

protected:
    void Awake() override;

private:
    int shown_ = 0;
};

}  // namespace tarrow
