// The touch-to-start picture of level 1: the first touch on it starts play.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/EventHandlers.h"

namespace tarrow {

class GuideStart : public engine::Component, public engine::IPointerClickHandler {
public:
    // Play begins and the picture goes. On the click, not the press, so the finger that lifts here does
    // not go on to aim the gun.
    void OnPointerClick(engine::PointerEventData& event) override;
};

}  // namespace tarrow
