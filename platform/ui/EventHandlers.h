// What the event system tells UI components about a pointer, and the interfaces that receive it.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace engine {

// One pointer (a finger, or the mouse with id -1) from press to release, as the handlers see it.
struct PointerEventData {
    static constexpr int kMouseId = -1;

    int pointerId = kMouseId;
    Vector2 position;       // screen pixels, origin lower-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the press began
    bool dragging = false;
    bool eligibleForClick = false;    // cleared once a drag takes the pointer over
    Ref<GameObject> rawPointerPress;  // the topmost object under the press
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;      // the object that takes the drag, if any
};

// A component implementing one of these receives that event when the event system picks its object: the
// nearest object, from the one under the pointer up through its parents, that has an enabled handler.
// Every enabled handler of that kind on the object gets it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

// The object that took the press, when the pointer lifts (wherever it is) or a drag takes over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// Press and release over the same object, with no drag taking over in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

// At the press, on the object that would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

// Once the pointer has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

// Each frame the pointer moves while dragging. Implementing it makes an object a drag target.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

// When the pointer lifts after a drag.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine
