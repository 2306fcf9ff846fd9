#include "platform/animation/PoseDriver.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

void PoseDriver::BindColor(const std::string& part, ColorTarget target) {
    colors_[part] = std::move(target);
}

void PoseDriver::Apply(Transform& root, const AnimationClip& clip, float time, float weight) {
    for (const PartMotion& motion : clip.motions) {
        Transform* part = FindPart(root, motion.part);
        if (!part) continue;
        PartState& state = parts_[motion.part];
        Vector3 offset = motion.offset.empty() ? state.offset : motion.offset.Evaluate(time) * weight;
        float angle = motion.angle.empty() ? state.angle : motion.angle.Evaluate(time) * weight;
        SetOffset(*part, state, offset, angle);
        if (!motion.scale.empty()) {
            if (!state.setupScale) state.setupScale = part->localScale();
            part->SetLocalScale(Blend(*state.setupScale, motion.scale.Evaluate(time), weight));
        }
        if (!motion.color.empty() || !motion.alpha.empty()) ApplyColor(root, motion, state, time, weight);
    }
}

void PoseDriver::ResetToSetup(Transform& root) {
    for (auto& [name, state] : parts_) {
        if (Transform* part = FindPart(root, name)) {
            SetOffset(*part, state, {}, 0);
            if (state.setupScale) part->SetLocalScale(*state.setupScale);
        }
        if (!state.setupColor) continue;
        if (const ColorTarget* target = FindColor(root, name)) target->set(*state.setupColor);
    }
}

void PoseDriver::Rebase() {
    parts_.clear();
}

Transform* PoseDriver::FindPart(Transform& root, const std::string& part) {
    Transform* found = part.empty() ? &root : root.Find(part);
    if (!found) WarnOnce(root, "has no part '" + part + "' to animate");
    return found;
}

const ColorTarget* PoseDriver::FindColor(Transform& root, const std::string& part) {
    auto it = colors_.find(part);
    if (it != colors_.end() && it->second.owner) return &it->second;
    WarnOnce(root, "has no colour target bound for part '" + part + "'");
    return nullptr;
}

void PoseDriver::ApplyColor(Transform& root, const PartMotion& motion, PartState& state, float time,
                            float weight) {
    const ColorTarget* target = FindColor(root, motion.part);
    if (!target) return;
    if (!state.setupColor) state.setupColor = target->get();
    Color color =
        motion.color.empty() ? target->get() : Blend(*state.setupColor, motion.color.Evaluate(time), weight);
    if (!motion.alpha.empty()) color.a = Blend(state.setupColor->a, motion.alpha.Evaluate(time), weight);
    target->set(color);
}

void PoseDriver::SetOffset(Transform& part, PartState& state, Vector3 offset, float angle) {
    // Only the change since the last pose is applied, so moves made by game code in between are kept.
    if (offset != state.offset) part.SetLocalPosition(part.localPosition() + (offset - state.offset));
    if (angle != state.angle) part.SetLocalAngle(part.localAngle() + (angle - state.angle));
    state.offset = offset;
    state.angle = angle;
}

void PoseDriver::WarnOnce(Transform& root, const std::string& what) {
    std::string line = "animated object '" + root.gameObject().name + "' " + what;
    if (warned_.insert(line).second) Log::Warning(line);
}

}  // namespace engine
