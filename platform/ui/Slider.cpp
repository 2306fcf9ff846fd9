// A slider's value, its fill and handle, and pointer control.
#include "platform/ui/Slider.h"

#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace engine {
namespace {

// Keeps a number within a range, shows it through the anchors of a fill and a handle, and sets it
// from the pointer. Pointer events go through MoveTo to a fraction, then SetNormalizedValue and
// SetValue, which notifies listeners only on a change. ShowValue runs after each set and again
// every LateUpdate, because the public range and direction fields can change without a call.
bool IsVertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool IsReversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

}  // namespace

float Slider::Clamped(float v) const {
    // Ordering the bounds first lets `minValue` be the larger one, for a range that runs
    // downwards.
    v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    // Clamped again on reading, since the range may have changed after `value_` was stored.
    return Clamped(value_);
}

bool Slider::Set(float v) {
    float old = value();
    value_ = Clamped(v);
    ShowValue();
    return value_ != old;
}

void Slider::SetValue(float v) {
    if (Set(v)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below. A downward range works: from 10 to 0, a value of
    // 7.5 gives -2.5 / -10 = 0.25.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(fraction));
}

void Slider::ShowValue() const {
    float t = normalizedValue();
    bool vertical = IsVertical(direction);
    bool reversed = IsReversed(direction);
    auto axisPoint = [vertical](float along, float across) {
        return vertical ? Vector2{across, along} : Vector2{along, across};
    };
    if (RectTransform* fill = fillRect.get()) {
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = t;
        } else {
            // Anchors are fractions of the parent, so the fill resizes with it. At t = 0.3 it
            // spans 0 to 0.3, or 0.7 to 1 when reversed; across the slider it spans the full 0 to
            // 1.
            fill->SetAnchorMin(axisPoint(reversed ? 1 - t : 0, 0));
            fill->SetAnchorMax(axisPoint(reversed ? 1 : t, 1));
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        handle->SetAnchorMin(axisPoint(at, 0));
        handle->SetAnchorMax(axisPoint(at, 1));
    }
}

// The pointer's place along the area the fill (else the slider itself) spans.
void Slider::MoveTo(Vector2 screen) {
    if (!IsInteractable()) return;
    const RectTransform* area = nullptr;
    // The parent is measured because the fill's own rectangle changes with the value, while its
    // anchors are fractions of the parent's.
    if (RectTransform* fill = fillRect.get()) area = RectTransform::Of(fill->parent());
    if (!area) area = RectTransform::Of(gameObject());
    if (!area) return;
    Rect r = area->rect();
    Vector2 local = area->InverseTransformPoint(screen);
    bool vertical = IsVertical(direction);
    float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // `r.x` and `r.y` are relative to the pivot: with a width of 200 and a centred pivot, `r.x` is
    // -100, so a local x of 50 gives 150 / 200 = 0.75.
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    SetNormalizedValue(IsReversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    MoveTo(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    MoveTo(event.position);
}

// Keeps the fill in line when the range is changed through the fields.
void Slider::LateUpdate() {
    Selectable::LateUpdate();
    ShowValue();
}

}  // namespace engine
