/*
 * Joins a skeleton's animation tracks to the parts under this object. LateUpdate advances the
 * tracks and then has them pose the parts through the pose driver. Skins take a separate path:
 * ShowSkin hands each listed part and its attachment name to the scene's showAttachment callback.
 */
#include "platform/animation/SkeletonAnimation.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace engine {

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    state_.SetData(std::move(data));
    pose_.ResetToSetup(transform());
    // The cached bindings belong to clips of the old data, which may be freed once its last owner
    // lets go.
    pose_.Unbind();
    skin_.clear();
}

void SkeletonAnimation::SetSkin(const std::string& skinName) {
    const Skin* skin = skeletonData() ? skeletonData()->FindSkin(skinName) : nullptr;
    if (!skin) {
        Log::Warning("skeleton of '" + gameObject().name + "' has no skin '" + skinName +
                     "'; nothing changes");
        return;
    }
    skin_ = skinName;
    ShowSkin(*skin);
}

void SkeletonAnimation::SetToSetupPose() {
    pose_.ResetToSetup(transform());
    // The skin is kept by name and looked up afresh, so without data or a skin of that name only
    // the pose is reset.
    if (const Skin* skin = skeletonData() ? skeletonData()->FindSkin(skin_) : nullptr) ShowSkin(*skin);
}

void SkeletonAnimation::BindColor(const std::string& part, ColorTarget target) {
    pose_.BindColor(part, std::move(target));
}

void SkeletonAnimation::LateUpdate() {
    state_.Update(Time::deltaTime());
    // Posed after the handlers ran, so the pose shows whatever they set, even if they hid the object.
    state_.Apply(pose_, transform());
}

void SkeletonAnimation::ShowSkin(const Skin& skin) {
    // Without a callback SetSkin still records the name, so a later SetToSetupPose can show the
    // skin once one is set.
    if (!showAttachment) return;
    for (const auto& [path, attachment] : skin.attachments) {
        Transform* part = path.empty() ? &transform() : transform().Find(path);
        if (part) {
            showAttachment(*part, attachment);
        } else {
            Log::Warning("skin '" + skin.name + "' of '" + gameObject().name + "' names a missing part '" +
                         path + "'");
        }
    }
}

}  // namespace engine
