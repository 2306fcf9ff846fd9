// A control holding a value between a minimum and a maximum, shown by a fill and moved by the pointer.
#pragma once

#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to whole numbers.
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Stretched from the start to the value's place (or, when it holds a Filled Image, filled that far).
    Ref<RectTransform> fillRect;
    // Placed at the value's place along the slider.
    Ref<RectTransform> handleRect;
    // Called with the new value each time it changes.
    UiEvent<float> onValueChanged;

    // The value, within minValue..maxValue.
    float value() const;
    // Clamps (and rounds) `v`, shows it and, when it differs from the old value, tells the listeners.
    void SetValue(float v);
    // The same without telling the listeners.
    void SetValueWithoutNotify(float v);
    // The value as a fraction from minValue (0) to maxValue (1).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // A press or a drag puts the value under the pointer, when interactable.
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void LateUpdate() override;

private:
    float Clamped(float v) const;
    bool Set(float v);
    void ShowValue() const;
    void MoveTo(Vector2 screen);
    float value_ = 0;
};

}  // namespace engine
