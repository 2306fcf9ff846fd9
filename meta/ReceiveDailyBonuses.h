// The daily wheel: one spin a day that slows to a stop, pays the sector's coins, settles on the sector's
// centre and shows the result.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <string>

namespace tarrow {

class ReceiveDailyBonuses : public engine::Component {
public:
    // The animation event of the result panel that collects the reward.
    static inline const std::string kEventDailyBonus = "EventDailyBonus";
    // The slowest speed of the spin, in radians per second: there the wheel stops.
    static constexpr float kStopSpeed = 0.5f;

    // One of the wheel's six sectors.
    struct Sector {
        float snapped;  // the wheel's angle at the sector's centre, in degrees
        int coins;
    };

    // The wheel picture that turns.
    engine::Ref<engine::Transform> imageRotation;
    // The wheel's angle in degrees as a spin starts.
    float angle1 = 0;
    bool isRotation = false;  // the wheel is spinning
    bool isReward = true;     // the spin has not been used yet
    // The spin's start speed in radians per second, drawn at each spin, and its constant slowing.
    float angularVelocity = 20;
    float cornerAcceleration = -6;
    // Game time at which the spin began.
    float timeStart = 0;
    // The result panel, shown when the wheel has settled, and its text.
    engine::Ref<engine::GameObject> panelDailyBonuses;
    engine::Ref<engine::Text> textNumber;
    // Runs the result panel's animation, which fires kEventDailyBonus; off until the wheel settles.
    engine::Ref<engine::Animator> theAnimator;
    // The result text to show.
    std::string strDaily;
    // The coins the spin has paid, 0 before.
    int reward = 0;

    // The sector of a stop angle in degrees, from 0 up to 360: each from its lower bound, included, up to
    // its upper bound, excluded.
    static Sector SectorOf(float angle);
    // The wheel's angle in degrees `t` seconds into a spin from `start` degrees at `speed` radians per second.
    static float SpinAngle(float start, float speed, float acceleration, float t);

    // The spin button: once, with a start speed of 25 to 29 radians per second.
    void Reward();
    // Pays the sector of `angle` (degrees, 0 up to 360) at once and stores the day as done; returns the
    // sector's centre.
    float SetAngleImageRotation(float angle);
    // Turns the wheel onto `AngleStop`, then shows the result.
    engine::Routine MovingAngle(float AngleStop);
    // The close button: the day is done and the wheel goes; nothing while it spins.
    void CancelObject();
    // The result panel's animation event: the day is done, the coins shown, the wheel goes and an advert
    // may follow.
    void EventDailyBonus();
    // The spin's speed now, in radians per second; 0 while it is not spinning.
    float SpeedNow() const;

protected:
    void Awake() override;
    // The spin, until its speed falls to kStopSpeed.
    void Update() override;

private:
    float SpinTime() const;
};

}  // namespace tarrow
