/*
 * Runs one state at a time and carries time over from state to state. Each LateUpdate first
 * restarts if the controller was swapped, then takes at most one triggered transition, then lets
 * Advance pose the parts, fire events and follow exits. Event handlers run in the middle of
 * Advance and may call Play, so Enter counts entries and Advance compares the count to learn
 * whether its state was replaced.
 */
#include "platform/animation/Animator.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
// Exits into states that end at once could chain without end; a frame follows at most this many.
constexpr int kMaxExitsPerFrame = 8;
// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;
}  // namespace

void Animator::SetTrigger(const std::string& name) {
    if (controller && !controller->HasTrigger(name))
        Log::Warning("animator of '" + gameObject().name + "' has no transition on trigger '" + name + "'");
    // Set even after the warning. Setting it twice before it is taken still counts once.
    triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

void Animator::Play(const std::string& stateName) {
    if (!controller) {
        Log::Warning("animator of '" + gameObject().name + "' has no controller to play '" + stateName + "'");
        return;
    }
    // Without this, the next LateUpdate would see the new controller and restart, losing the state
    // entered here.
    if (running_ != controller) Restart();
    Enter(stateName);
}

const std::string& Animator::currentStateName() const {
    return state_ ? state_->name : kNoState;
}

float Animator::normalizedTime() const {
    if (!state_) return 0;
    // A looping state's elapsed_ is not wrapped, so two and a half passes give 2.5. A clip without
    // length counts as played through.
    return state_->clip.duration > 0 ? elapsed_ / state_->clip.duration : 1;
}

void Animator::AddEventHandler(const std::string& eventName, Component& owner,
                               std::function<void()> handler) {
    handlers_[eventName].Add(owner, std::move(handler));
}

void Animator::BindColor(const std::string& part, ColorTarget target) {
    pose_.BindColor(part, std::move(target));
}

void Animator::OnEnable() {
    if (controller) Restart();
}

void Animator::LateUpdate() {
    if (!controller) return;
    if (running_ != controller) Restart();
    float seconds =
        updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Taken before advancing, so the state entered receives this frame's time.
    TakeTriggeredTransition();
    Advance(seconds * speed);
}

void Animator::Restart() {
    running_ = controller;
    triggers_.clear();
    pose_.Rebase();
    // The old state belongs to the previous controller. Without a default state it stays null and
    // Advance does nothing.
    state_ = nullptr;
    if (const AnimatorState* first = running_->defaultState()) Enter(first->name);
}

bool Animator::Enter(const std::string& stateName) {
    const AnimatorState* next = running_->FindState(stateName);
    if (!next) {
        Log::Warning("animator of '" + gameObject().name + "' has no state '" + stateName + "'");
        return false;
    }
    state_ = next;
    elapsed_ = 0;
    fresh_ = true;
    // Entering the same state again counts too, which comparing state pointers would not show.
    ++entries_;
    return true;
}

void Animator::TakeTriggeredTransition() {
    if (!state_ || triggers_.empty()) return;
    auto isSet = [this](const std::string& trigger) { return triggers_.contains(trigger); };
    if (const AnimatorTransition* t = running_->Triggered(*state_, isSet)) {
        // Only the trigger taken is used up; others stay set for later frames.
        triggers_.erase(t->trigger);
        Enter(t->to);
    }
}

void Animator::Advance(float seconds) {
    // Event handlers may swap the controller; the states walked here must outlive them.
    std::shared_ptr<const AnimatorController> keep;
    for (int exits = 0; state_ && exits <= kMaxExitsPerFrame; ++exits) {
        const AnimatorState& state = *state_;
        const AnimatorTransition* exit = running_->ExitFrom(state);
        float from = fresh_ ? -1.f : elapsed_;
        float to = elapsed_ + seconds * state.speed;
        // An exit ends even a looping state after one pass. With a 1 s clip at 0.9 and a step of
        // 0.3, it stops at 1.0 and the next state gets 0.2 s.
        bool ends = exit && to >= state.clip.duration;
        // Looping is off for the ending pass, as LocalTime would wrap the exact end to 0 and show
        // the first pose instead of the last.
        bool loop = state.loop && !ends;
        float stop = ends ? state.clip.duration : to;
        // Stored before the handlers run, so the values a Play sets from one of them are not
        // overwritten.
        elapsed_ = stop;
        fresh_ = false;
        // Posed first, so a handler that hides the object leaves it as the event's time shows it.
        pose_.Apply(transform(), state.clip, state.clip.LocalTime(elapsed_, loop));
        uint64_t entry = entries_;
        if (!state.clip.events.empty()) {
            if (!keep) keep = running_;
            state.clip.Walk(
                from, stop, loop,
                [&](const AnimationEvent& event) {
                    // Once a handler enters another state or disables the animator, the rest of
                    // this state's events are dropped.
                    if (entries_ == entry && isActiveAndEnabled()) FireEvent(event);
                },
                [] {});
        }
        // A handler may have played another state or switched the animator off: that wins.
        if (entries_ != entry || !isActiveAndEnabled() || !ends) return;
        // Divided by this state's speed, as the next one applies its own.
        seconds = state.speed > 0 ? (to - stop) / state.speed : 0;
        if (!Enter(exit->to)) return;
    }
}

void Animator::FireEvent(const AnimationEvent& event) {
    auto it = handlers_.find(event.name);
    if (it == handlers_.end()) {
        Log::Warning("animation event '" + event.name + "' of state '" + state_->name + "' on '" +
                     gameObject().name + "' has no handler");
        return;
    }
    it->second.Invoke();
}

}  // namespace engine
