// Base of the controls a pointer presses (button, slider): interactable, and a colour tint for its state.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    // A control that is not interactable still takes the pointer (nothing under it is pressed) but does
    // nothing, and shows the disabled tint.
    bool interactable = true;
    // The graphic tinted by the state; when empty, the first Graphic on the control's own object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable, active and enabled.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down by a pointer that has not let go or been taken over by a drag.
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Inline, each handle read once: every live control asks this every frame.
    Graphic* target() const {
        if (Graphic* chosen = targetGraphic.get()) return chosen;
        if (Graphic* own = ownGraphic_.get()) return own;
        return FindOwnGraphic();
    }
    // Looks up the own object's graphic and keeps it.
    Graphic* FindOwnGraphic() const;
    bool pressed_ = false;
    // The own object's graphic, found once: every frame looks at it.
    mutable Ref<Graphic> ownGraphic_;
};

}  // namespace engine
