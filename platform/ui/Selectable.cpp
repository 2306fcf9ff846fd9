// Pressed state and colour tint of pressable controls.
#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"

namespace engine {

Graphic* Selectable::FindOwnGraphic() const {
    Graphic* own = GetComponent<Graphic>();
    ownGraphic_ = own;
    return own;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

// The tint follows the state once per frame, before drawing, so `interactable` may change at any time.
void Selectable::LateUpdate() {
    if (Graphic* g = target()) g->SetTint(!interactable ? colors.disabledColor
                                          : pressed_    ? colors.pressedColor
                                                        : colors.normalColor);
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = target()) g->SetTint(Color::White());
}

}  // namespace engine
