// The states and transitions an Animator runs, built in code and shared by every copy of a template.
#pragma once

#include "platform/animation/AnimationClip.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A state plays one clip, looping or once, at its own speed.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    bool loop = false;
    float speed = 1;
};

// A way out of a state. With a trigger it is taken as soon as the trigger is set; without one it is taken
// when `from` has played through once, the time left over going to the next state.
struct AnimatorTransition {
    std::string from;  // empty: from any state (trigger transitions only)
    std::string to;
    std::string trigger;
};

class AnimatorController {
public:
    // The first state added is where an animator starts. A second state of the same name is refused.
    void AddState(AnimatorState state);
    // Transitions are tried in the order added, those from any state first. Invalid ones are refused.
    void AddTransition(AnimatorTransition transition);

    const AnimatorState* FindState(std::string_view name) const;
    // The state an animator starts in; null while there are no states.
    const AnimatorState* defaultState() const { return states_.empty() ? nullptr : &states_.front(); }
    // The first transition out of `state` whose trigger `isSet` reports as set, or null.
    const AnimatorTransition* Triggered(const AnimatorState& state,
                                        const std::function<bool(const std::string&)>& isSet) const;
    // The transition taken when `state` has played through, or null.
    const AnimatorTransition* ExitFrom(const AnimatorState& state) const;
    bool HasTrigger(std::string_view trigger) const;

private:
    std::deque<AnimatorState> states_;  // a deque keeps the states where animators point at them
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
