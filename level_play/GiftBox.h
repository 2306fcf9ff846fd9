// A gift box: earned by a level, it wiggles now and then until tapped; opening it unlocks its gun/ball
// set for good and moves the opened box onto the gift panel.
#pragma once

#include "platform/animation/SkeletonAnimation.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>

namespace tarrow {

class GiftBox : public engine::Component {
public:
    // The gift panel; the opened box moves under its first child's first child.
    engine::Ref<engine::GameObject> panelShowCharacter;
    // The panel's caption, given the set's name when the box lands there.
    engine::Ref<engine::Text> textGift;
    int indexPlayShow = 1;  // the gun/ball set it gives
    // [0] resting (looping), [1] wiggle (once), [2] opening (once), [3] opened (looping).
    std::array<std::string, 4> arrAnim;
    std::string skill_Character;  // the skeleton's skin
    engine::Ref<engine::SkeletonAnimation> ske;
    float minDelay = 1, maxDelay = 3;  // the pause between wiggles, in seconds
    bool isShow = false;               // opened
    bool isDestroy = false;            // destroyed when next hidden

    // The tap: opens the box while its gift is earned and not yet opened; otherwise nothing.
    void ClickButton();
    // Starts the wiggle routine.
    void SetAnimationShow();
    // The gift's stored state: 0 not earned, 1 earned, 2 opened.
    int StoredState() const;
    // Where an opened box stands on the gift panel: the first child of the panel's first child, or null.
    static engine::Transform* Holder(const engine::GameObject& panel);

protected:
    void Awake() override;
    // Earned: it wiggles; opened in an earlier showing: it goes.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ChangeAnimation();
    void MoveToPanel();
};

}  // namespace tarrow
