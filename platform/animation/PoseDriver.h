// Poses an object's parts as clips describe and remembers their setup pose so it can put them back.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Transform;

// Lets colour tweens reach anything drawn in colour (sprite, image, text) without knowing its type.
struct ColorTarget {
    Ref<Component> owner;  // the drawing component; the binding lapses once it is destroyed
    std::function<Color()> get;
    std::function<void(Color)> set;
};

class PoseDriver {
public:
    // Colour and alpha tweens of `part` go to `target`.
    void BindColor(const std::string& part, ColorTarget target);

    // Poses the parts `clip` moves as they stand `time` seconds into it, blended with the setup pose by
    // `weight` (1: the clip's pose, 0: the setup pose). Missing parts and colour targets are logged once.
    void Apply(Transform& root, const AnimationClip& clip, float time, float weight = 1);
    // Every part moved so far goes back to its setup pose.
    void ResetToSetup(Transform& root);
    // The parts' present values become their setup pose, as for an object placed anew.
    void Rebase();
    // Forgets which part each clip moves: for clips about to go, as when a skeleton's data is replaced.
    void Unbind();

private:
    // What has been applied on top of a part's setup pose, and the setup values that tweens replace.
    struct PartState {
        Vector3 offset;
        float angle = 0;
        std::optional<Vector3> setupScale;
        std::optional<Color> setupColor;
    };

    // A clip's motion bound to its part and that part's state, so a frame's pose needs no search by name.
    struct Binding {
        Ref<Transform> part;
        int depth = 0;  // the part's path in names: the part stands this many parents below the root
        PartState* state = nullptr;
    };

    // Makes the bindings of `clip`'s motions, one each and empty the first time, the last ones.
    void LoadBindings(const AnimationClip& clip);
    // Finds the part `motion` moves by name and binds it with its state, for as long as the part lives at
    // the same depth under `root` (objects are not renamed once made).
    Transform* Bind(Transform& root, const PartMotion& motion, Binding& binding);
    Transform* FindPart(Transform& root, const std::string& part);
    const ColorTarget* FindColor(Transform& root, const std::string& part);
    void ApplyColor(Transform& root, const PartMotion& motion, PartState& state, float time, float weight);
    // Puts the part `offset` (or `angle` degrees) off its setup pose, by the change since the last pose.
    void MoveBy(Transform& part, PartState& state, Vector3 offset);
    void TurnBy(Transform& part, PartState& state, float angle);
    void WarnOnce(Transform& root, const std::string& what);

    std::unordered_map<std::string, PartState> parts_;  // nodes stay put, so bindings may point into it
    // By clip: every clip applied lives as long as the skeleton data or controller its owner holds.
    std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings_;
    // The clip posed last and its bindings (map nodes stay put); both null after Unbind.
    const AnimationClip* lastClip_ = nullptr;
    std::vector<Binding>* lastBindings_ = nullptr;
    std::unordered_map<std::string, ColorTarget> colors_;
    std::unordered_set<std::string> warned_;
};

}  // namespace engine
