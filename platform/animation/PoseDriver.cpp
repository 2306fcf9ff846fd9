/*
 * Turns a clip's curves into part transforms and colours. Apply reaches each part through a cached
 * binding and searches by name only when that part is gone or has moved in the tree. Offsets and
 * angles are added as changes against what the part's state says is already applied, while scale
 * and colour are written outright, blended from setup values captured the first time they are
 * tweened. ResetToSetup undoes both from the same states, which outlive the bindings when Unbind
 * drops them.
 */
#include "platform/animation/PoseDriver.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {

// Whether `part` stands `depth` parents below `root`.
bool StandsBelow(const Transform& part, const Transform& root, int depth) {
    const Transform* at = &part;
    // A part that now stands higher up runs out of parents, which leaves `at` null and the answer
    // false.
    for (int i = 0; i < depth && at; ++i) at = at->parent();
    return at == &root;
}

}  // namespace

void PoseDriver::BindColor(const std::string& part, ColorTarget target) {
    colors_[part] = std::move(target);
}

void PoseDriver::Apply(Transform& root, const AnimationClip& clip, float time, float weight) {
    // Most frames pose the clip the last frame posed: its bindings are at hand.
    if (&clip != lastClip_ || lastBindings_->size() != clip.motions.size()) LoadBindings(clip);
    std::vector<Binding>& bindings = *lastBindings_;
    for (std::size_t i = 0; i < clip.motions.size(); ++i) {
        const PartMotion& motion = clip.motions[i];
        Binding& binding = bindings[i];
        Transform* part = binding.part.get();
        // A missing part leaves its binding as it was, so the search is repeated at each Apply and
        // finds the part once it exists.
        if (!part || !StandsBelow(*part, root, binding.depth)) part = Bind(root, motion, binding);
        if (!part) continue;
        PartState& state = *binding.state;
        // Offset and angle are relative to the setup pose, so the weight just scales them: an
        // angle of 40 at weight 0.25 stands 10 off.
        if (!motion.offset.empty()) MoveBy(*part, state, motion.offset.Evaluate(time) * weight);
        if (!motion.angle.empty()) TurnBy(*part, state, motion.angle.Evaluate(time) * weight);
        if (!motion.scale.empty()) {
            // Captured before the first write; later the part's own scale already holds a blended
            // value.
            if (!state.setupScale) state.setupScale = part->localScale();
            // A scale held still is not written again, so the part's world pose stays known.
            Vector3 scale = Blend(*state.setupScale, motion.scale.Evaluate(time), weight);
            if (scale != part->localScale()) part->SetLocalScale(scale);
        }
        if (!motion.color.empty() || !motion.alpha.empty()) ApplyColor(root, motion, state, time, weight);
    }
}

void PoseDriver::ResetToSetup(Transform& root) {
    for (auto& [name, state] : parts_) {
        if (Transform* part = FindPart(root, name)) {
            MoveBy(*part, state, {});
            TurnBy(*part, state, 0);
            if (state.setupScale) part->SetLocalScale(*state.setupScale);
        }
        if (!state.setupColor) continue;
        if (const ColorTarget* target = FindColor(root, name)) target->set(*state.setupColor);
    }
}

void PoseDriver::Rebase() {
    // Bindings point into parts_, so they go before the states do. The next Apply then counts
    // offsets from where the parts stand now.
    Unbind();
    parts_.clear();
}

void PoseDriver::Unbind() {
    // Bindings are keyed by clip address, which a new clip may get once the old one is freed.
    // parts_ stays, as it records what is still applied.
    bindings_.clear();
    lastClip_ = nullptr;
    lastBindings_ = nullptr;
}

void PoseDriver::LoadBindings(const AnimationClip& clip) {
    lastClip_ = &clip;
    lastBindings_ = &bindings_[&clip];
    // New bindings hold no part yet, so Apply binds each one when it gets to it.
    if (lastBindings_->size() != clip.motions.size()) lastBindings_->assign(clip.motions.size(), {});
}

Transform* PoseDriver::Bind(Transform& root, const PartMotion& motion, Binding& binding) {
    Transform* part = FindPart(root, motion.part);
    if (!part) return nullptr;
    // Counts names, not slashes: "body/arm" has one slash and depth 2, "body" has depth 1, and the
    // root itself has 0.
    const auto depth = motion.part.empty() ? 0 : std::count(motion.part.begin(), motion.part.end(), '/') + 1;
    // The state belongs to the part's path, not to the clip, so a second clip moving the same part
    // carries on from what the first applied.
    binding = {part, static_cast<int>(depth), &parts_[motion.part]};
    return part;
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
    // Runs after the colour blend, so an alpha curve overrides the colour curve's alpha. From a
    // setup alpha of 1, a key value of 0 at weight 0.25 gives 0.75.
    if (!motion.alpha.empty()) color.a = Blend(state.setupColor->a, motion.alpha.Evaluate(time), weight);
    target->set(color);
}

// Only the change since the last pose is applied, so moves made by game code in between are kept.
void PoseDriver::MoveBy(Transform& part, PartState& state, Vector3 offset) {
    if (offset != state.offset) part.SetLocalPosition(part.localPosition() + (offset - state.offset));
    state.offset = offset;
}

void PoseDriver::TurnBy(Transform& part, PartState& state, float angle) {
    // With 30 applied and 45 wanted the part turns by 15. Had game code turned it by 10 in
    // between, it would end 55 from its setup angle.
    if (angle != state.angle) part.SetLocalAngle(part.localAngle() + (angle - state.angle));
    state.angle = angle;
}

void PoseDriver::WarnOnce(Transform& root, const std::string& what) {
    std::string line = "animated object '" + root.gameObject().name + "' " + what;
    if (warned_.insert(line).second) Log::Warning(line);
}

}  // namespace engine
