// Turns each frame's pointers into UI events (press, release, click, drag) and answers UI hit tests.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/EventHandlers.h"

#include <map>
#include <vector>

namespace engine {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

// One per scene. Touches are the pointers while there are any; with none, the mouse is. A press goes to
// the topmost graphic under the pointer that is a raycast target, and from there up to the nearest object
// that handles it; a release over the same control clicks it. A pointer that moves more than
// pixelDragThreshold from its press starts a drag on the nearest drag handler (a scroll view), and the
// control pressed under it lets go without a click. A cancelled touch lets go without a click.
class EventSystem : public Component {
public:
    // Screen pixels a pointer moves before a drag begins.
    float pixelDragThreshold = 10;

    // The enabled event system most recently turned on, or null.
    static EventSystem* current();

    // The graphics under a screen point that are raycast targets, topmost first: later siblings over earlier
    // ones, higher canvases over lower. Nothing under an inactive object, a disabled component or outside
    // a mask is hit; a fully transparent graphic is.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);

    // The mouse is over a UI graphic (false until a mouse event has arrived).
    bool IsPointerOverGameObject() const;
    // The touch with this finger id is over a UI graphic (false when there is no such touch).
    bool IsPointerOverGameObject(int fingerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Process(int pointerId, Vector2 position, bool pressed, bool released, bool canceled);
    void Press(PointerEventData& event);
    void Release(PointerEventData& event, bool canceled);
    void Drag(PointerEventData& event);

    std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
