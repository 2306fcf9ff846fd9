// A skeletal-animation stand-in: child parts ("bones") tweened by a skeleton's animations on tracks, with
// skins.
#pragma once

#include "platform/animation/AnimationState.h"
#include "platform/animation/PoseDriver.h"
#include "platform/animation/SkeletonData.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Transform;

class SkeletonAnimation : public Component {
public:
    // Takes the skeleton's data: the tracks are cleared and the parts go back to their setup pose.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return state_.data(); }
    // The tracks: set, queue and clear animations there, and listen to their notifications.
    AnimationState& state() { return state_; }

    // How a part shows an attachment a skin names (which sprite or colour it takes is the scene's choice).
    std::function<void(Transform& part, const std::string& attachment)> showAttachment;
    // Shows the skin `skinName` on the parts; an unknown name is logged and changes nothing.
    void SetSkin(const std::string& skinName);
    // The skin shown; empty before the first SetSkin.
    const std::string& skin() const { return skin_; }
    // Every moved part goes back to its setup pose and shows the skin's attachment again.
    void SetToSetupPose();
    // Colour tweens of `part` ("" for this object) go to `target`.
    void BindColor(const std::string& part, ColorTarget target);

protected:
    // Advances the tracks by this frame's game time, delivers their notifications, then poses the parts.
    void LateUpdate() override;

private:
    void ShowSkin(const Skin& skin);

    AnimationState state_;
    PoseDriver pose_;
    std::string skin_;
};

}  // namespace engine
