// A scroll view: dragging moves its content inside the viewport, with inertia and an elastic or hard edge.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// The content is a child of the viewport; positions and speeds are in the viewport's units. Drags that
// begin on controls inside the content come here once they pass the event system's threshold.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,  // the content may leave the viewport
        Elastic,       // it may be pulled past an edge and springs back when let go
        Clamped,       // it stops at the edges
    };

    Ref<RectTransform> content;
    // Empty: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back inside (about).
    float elasticity = 0.1f;
    // The content glides on after a drag, slowing down by `decelerationRate` per second.
    bool inertia = true;
    float decelerationRate = 0.135f;
    // The content's speed, in units per second.
    Vector2 velocity;
    // Called with the normalized position in each frame the content, or the view, has moved or resized.
    UiEvent<Vector2> onValueChanged;

    bool dragging() const { return dragging_; }
    // Where the view is over the content: 0 shows the left (bottom) end, 1 the right (top) end. Content no
    // larger than the view reads 0 when its lower end is in the view, else 1.
    Vector2 normalizedPosition() const { return {NormalizedOn(0), NormalizedOn(1)}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }
    // Stops the glide.
    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    const RectTransform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 OffsetFor(Vector2 delta) const;
    void MoveContentTo(Vector2 anchored);
    void Glide(float dt);
    void NotifyIfMoved();
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    bool hasPrevious_ = false;
    Vector2 previousPosition_;
    Bounds previousView_, previousContent_;
};

}  // namespace engine
