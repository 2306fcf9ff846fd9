// Pressed state and colour tint of pressable controls.
#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"

namespace engine {

Graphic* Selectable::target() const {
    if (targetGraphic) return targetGraphic.get();
    if (!ownGraphic_) ownGraphic_ = GetComponent<Graphic>();
    return ownGraphic_.get();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

// The tint follows the state once per frame, before drawing, so `interactable` may change at any time.
void Selectable::LateUpdate() {
    Graphic* g = target();
    if (!g) return;
    if (!interactable)
        g->SetTint(colors.disabledColor);
    else
        g->SetTint(pressed_ ? colors.pressedColor : colors.normalColor);
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = target()) g->SetTint(Color::White());
}

}  // namespace engine
