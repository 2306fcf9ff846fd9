// Pointer processing (press, release, click, drag) and the UI hit test over every canvas.
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

// Set by each OnEnable and not cleared by OnDisable, so current() checks that it is still active
// and enabled before using it.
Ref<EventSystem> latest;

// The enabled handlers of kind H on `object`.
template <class H>
std::vector<H*> HandlersOn(GameObject* object) {
    std::vector<H*> out;
    if (!object) return out;
    for (const auto& c : object->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

// The nearest object, from `from` up through its parents, with an enabled handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(&t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

template <class H, class Call>
void Send(GameObject* object, Call call) {
    // HandlersOn finishes its list before the first call, so a handler that adds components does
    // not disturb the walk over them. A null object gives an empty list, which lets callers pass a
    // press or drag target that may be missing.
    for (H* h : HandlersOn<H>(object)) call(*h);
}

GameObject* TopObject(Vector2 screen) {
    auto hits = EventSystem::RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// Whether any shown graphic takes the point, whatever canvas or mask it is under: most points an aiming
// finger asks about lie on none, and this answers them without walking every canvas's tree.
bool AnyGraphicHits(Vector2 screen) {
    // Masks and canvases are ignored here, so true only means the full walk must decide. False is
    // final, because that walk applies the same Hits test.
    for (const Graphic* g : Graphic::Shown())
        if (g->Hits(screen)) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    if (EventSystem* e = latest.get(); e && e->isActiveAndEnabled()) return e;
    // Reached when the latest one is gone or off. The one found is not stored, so the search
    // repeats on each call until some system is enabled again.
    for (EventSystem* e : FindObjectsOfType<EventSystem>())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Placed before the pass opens: within a pass, a rectangle that has synced once returns its
    // stored result without looking at its parents again, so a root moved later could leave its
    // children at old places.
    for (Canvas* canvas : canvases) canvas->FitRoot(Screen::size());
    // The roots are placed: from here on the hit test only reads.
    const RectTransform::ReadPass pass;
    if (!AnyGraphicHits(screen)) return hits;
    for (Canvas* canvas : canvases) {
        canvas->ForEachGraphic([&](Graphic& g, const std::optional<Rect>& clip) {
            // Hits knows nothing of masks. A row spanning y 380 to 440 under a mask that ends at
            // 400 passes Hits at y 420, and the clip test rejects it.
            if (g.Hits(screen) && (!clip || clip->Contains(screen))) hits.push_back({&g.gameObject(), &g});
        });
    }
    std::reverse(hits.begin(), hits.end());  // collected in drawing order; the last drawn is on top
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
    return Input::mousePresent() && !RaycastAll(Input::mousePosition()).empty();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Touch t = Input::GetTouch(i); t.fingerId == fingerId) return !RaycastAll(t.position).empty();
    return false;
}

void EventSystem::OnEnable() {
    latest = this;
}

void EventSystem::OnDisable() {
    // A finger still down when the system comes back gets a fresh entry with no press or drag
    // target, so it sends nothing until it presses again.
    pointers_.clear();
}

void EventSystem::Update() {
    // With several systems enabled, one alone handles the pointers, so no event is sent twice.
    if (current() != this) return;
    if (Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            bool canceled = t.phase == TouchPhase::Canceled;
            Process(t.fingerId, t.position, t.phase == TouchPhase::Began,
                    canceled || t.phase == TouchPhase::Ended, canceled);
        }
    } else if (Input::mousePresent()) {
        Process(PointerEventData::kMouseId, Input::mousePosition(), Input::GetMouseButtonDown(0),
                Input::GetMouseButtonUp(0), false);
    }
}

void EventSystem::Process(int pointerId, Vector2 position, bool pressed, bool released, bool canceled) {
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    PointerEventData& event = it->second;
    event.pointerId = pointerId;
    // Taken before position is overwritten: from (100, 200) to (104, 197) gives (4, -3). A new
    // entry or a press has no earlier point to measure from, so it gets zero.
    event.delta = fresh || pressed ? Vector2{} : position - event.position;
    event.position = position;
    if (pressed) Press(event);
    // Not an alternative to the press: a tap that begins and ends within one frame runs both and
    // can still click. The entry is erased last because event refers into it.
    if (released) {
        Release(event, canceled);
        pointers_.erase(pointerId);
    } else if (event.pointerPress || event.pointerDrag) {
        Drag(event);
    }
}

void EventSystem::Press(PointerEventData& event) {
    event.pressPosition = event.position;
    event.dragging = false;
    event.eligibleForClick = true;
    GameObject* hit = TopObject(event.position);
    GameObject* down = HandlerObject<IPointerDownHandler>(hit);
    event.rawPointerPress = hit;
    // All three targets are stored before any handler runs, so each handler sees a complete event.
    event.pointerPress = down ? down : HandlerObject<IPointerClickHandler>(hit);
    event.pointerDrag = HandlerObject<IDragHandler>(hit);
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    Send<IInitializePotentialDragHandler>(event.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(event);
    });
}

void EventSystem::Release(PointerEventData& event, bool canceled) {
    GameObject* pressed = event.pointerPress.get();
    // Looked up before the up handlers run, so whatever they hide or move does not change which
    // object counts as clicked.
    GameObject* clickedHere = HandlerObject<IPointerClickHandler>(TopObject(event.position));
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    if (!canceled && event.eligibleForClick && pressed && pressed == clickedHere)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (event.dragging)
        Send<IEndDragHandler>(event.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
}

void EventSystem::Drag(PointerEventData& event) {
    GameObject* target = event.pointerDrag.get();
    if (!target) return;
    // Measured from the press, so slow movement adds up: pressed at (100, 100) and now at (106,
    // 108), the distance is 10 and a threshold of 10 is met.
    if (!event.dragging && Vector2::Distance(event.position, event.pressPosition) >= pixelDragThreshold) {
        event.dragging = true;
        Send<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
        // The drag takes the pointer over: the control pressed under it lets go and will not click.
        if (event.pointerPress.get() != target) {
            Send<IPointerUpHandler>(event.pointerPress.get(),
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
            event.eligibleForClick = false;
            // Emptied so that Release does not send a second up. An object that takes both press
            // and drag skips this block and keeps its press.
            event.pointerPress = nullptr;
        }
    }
    // The frame that begins the drag also gets here, but delta holds only that frame's movement;
    // the distance covered before it is found from pressPosition.
    if (event.dragging && event.delta != Vector2{})
        Send<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(event); });
}

}  // namespace engine
