/*
 * Holds states and transitions and answers which transition applies to a given state. All
 * transitions sit in one vector with the any-state ones in front, so each lookup is a scan that
 * takes the first match. The trigger divides them: Triggered looks only at transitions that have
 * one, ExitFrom only at those without.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

void AnimatorController::AddState(AnimatorState state) {
    if (FindState(state.name)) {
        Log::Warning("animator state '" + state.name + "' is defined twice; the first one stays");
        return;
    }
    states_.push_back(std::move(state));
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    if (transition.from.empty() && transition.trigger.empty()) {
        Log::Warning("a transition to '" + transition.to + "' from any state needs a trigger; refused");
        return;
    }
    // Any-state transitions go before the others, each group in the order added.
    auto position = transition.from.empty()
                        ? std::find_if(transitions_.begin(), transitions_.end(),
                                       [](const AnimatorTransition& t) { return !t.from.empty(); })
                        : transitions_.end();
    // With [any A, idle B] held, adding any C finds B at index 1 and gives [any A, any C, idle B].
    // The insert may move the elements, so a pointer got from Triggered or ExitFrom must not be
    // kept across it.
    transitions_.insert(position, std::move(transition));
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [name](const AnimatorState& s) { return s.name == name; });
    return it == states_.end() ? nullptr : &*it;
}

const AnimatorTransition* AnimatorController::Triggered(
    const AnimatorState& state, const std::function<bool(const std::string&)>& isSet) const {
    // `isSet` is asked last, so it only hears of triggers that could lead out of `state`.
    for (const AnimatorTransition& t : transitions_)
        if (!t.trigger.empty() && (t.from.empty() || t.from == state.name) && isSet(t.trigger)) return &t;
    return nullptr;
}

const AnimatorTransition* AnimatorController::ExitFrom(const AnimatorState& state) const {
    for (const AnimatorTransition& t : transitions_)
        if (t.trigger.empty() && t.from == state.name) return &t;
    return nullptr;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
    return std::any_of(transitions_.begin(), transitions_.end(),
                       [trigger](const AnimatorTransition& t) { return t.trigger == trigger; });
}

}  // namespace engine
