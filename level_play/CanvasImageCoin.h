// The coin icon of a coin counter: it bounces when coins are paid, and settles two seconds later.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tarrow {

class CanvasImageCoin : public engine::Component {
public:
    engine::Ref<engine::Animator> theAnimator;

    // The trigger "TriggerScale" now, "TriggerIdle" two seconds after the last call.
    void SetAnimatorScale();

protected:
    void Start() override;

private:
    engine::Routine SetAnimatorIdle();

    engine::RoutineHandle settling_;
};

}  // namespace tarrow
