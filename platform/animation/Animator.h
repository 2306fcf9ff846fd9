// Runs an AnimatorController on its object: triggers, exits at a state's end, timed events, tweened parts.
#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/animation/Delegate.h"
#include "platform/animation/PoseDriver.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // game time: follows the time scale, stops while the game is paused
    UnscaledTime,  // real time, for menus that move while the game is paused
};

class Animator : public Component {
public:
    // Assigning another controller starts the animator over in that controller's first state.
    std::shared_ptr<const AnimatorController> controller;
    // Multiplies the time of every state.
    float speed = 1;
    // Which clock the states run on.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Sets `name` until a transition takes it or it is reset. A name no transition uses is logged.
    void SetTrigger(const std::string& name);
    // Clears `name`, so no transition takes it.
    void ResetTrigger(const std::string& name);
    // Enters `stateName` from its start at once; an unknown name is logged and changes nothing.
    void Play(const std::string& stateName);

    // The current state's name; empty before the animator has started.
    const std::string& currentStateName() const;
    // Time in the current state in clip lengths: 0.5 halfway through, 1 and more once played through.
    float normalizedTime() const;

    // `handler` runs, while `owner` lives, each time a state fires the event `eventName`.
    void AddEventHandler(const std::string& eventName, Component& owner, std::function<void()> handler);
    // Colour tweens of `part` ("" for this object) go to `target`.
    void BindColor(const std::string& part, ColorTarget target);

protected:
    // Each activation starts over in the first state, with no trigger set, from the pose it finds.
    void OnEnable() override;
    // Takes a set trigger's transition, then advances by this frame's time: after every Update and
    // routine, so a trigger set anywhere in the frame moves the state in the same frame.
    void LateUpdate() override;

private:
    void Restart();
    bool Enter(const std::string& stateName);
    void TakeTriggeredTransition();
    void Advance(float seconds);
    void FireEvent(const AnimationEvent& event);

    std::shared_ptr<const AnimatorController> running_;  // the controller state_ belongs to
    const AnimatorState* state_ = nullptr;
    float elapsed_ = 0;
    bool fresh_ = false;    // just entered: its events at time 0 have yet to fire
    uint64_t entries_ = 0;  // counts state entries, so a Play from an event handler is noticed
    std::set<std::string> triggers_;
    std::unordered_map<std::string, Delegate<>> handlers_;
    PoseDriver pose_;
};

}  // namespace engine
