// A pressable control that calls its listeners when clicked: pressed and released over it.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Called on each click while the button is interactable, active and enabled.
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine
