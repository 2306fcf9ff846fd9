// Base of the UI components that draw on a canvas: a colour, and whether the pointer can hit them.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <vector>

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    // The event system's hit test sees this graphic: even a fully transparent one, as lock overlays need.
    bool raycastTarget = true;

    // The object's rectangle; null (nothing drawn, nothing hit) when the object has a plain Transform.
    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    // The colour it is drawn with: `color` times the tint of the control it belongs to.
    Color drawnColor() const { return color * tint_; }
    // Set by a control to show its state (pressed, disabled) without touching `color`.
    void SetTint(Color tint) { tint_ = tint; }
    // Whether the pointer at `screen` hits it (raycast target and on its rectangle); masks are the canvas's.
    bool Hits(Vector2 screen) const;

    // Draws itself in screen space; the canvas calls it in hierarchy order, parents before children.
    virtual void Draw(UiPainter& painter) const = 0;

    // The graphics active and enabled now, in no order: the hit test's first look, with no search of the
    // scene's components.
    static const std::vector<Graphic*>& Shown() { return shown_; }

protected:
    // Final, so that no graphic can leave Shown() out of step by an override that forgets to call them.
    void OnEnable() final;
    void OnDisable() final;

private:
    Color tint_ = Color::White();
    std::size_t shownAt_ = 0;  // its place in shown_ while there
    static inline std::vector<Graphic*> shown_;
};

}  // namespace engine
