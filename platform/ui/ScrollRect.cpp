// Dragging, gliding and springing back of a scroll view's content, and its normalized position.
#include "platform/ui/ScrollRect.h"

#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Moves a content rectangle within a view by dragging, gliding and springing back, and converts
// its place to and from a 0..1 fraction. Geometry is compared in the view's space: ContentBounds
// and ViewBounds feed OffsetFor, whose correction both OnDrag and Glide apply before MoveContentTo
// writes the anchored position. Drag handlers set `dragging_`, which decides whether LateUpdate
// glides or measures the drag's speed into `velocity`. LateUpdate ends by recording position and
// bounds, the baseline for the next frame's speed and change check.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far the content follows a pull of `overStretch` past the edge: less and less, never a view's size.
float RubberDelta(float overStretch, float viewSize) {
    // With a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43; the result keeps
    // the pull's sign.
    float magnitude = std::fabs(overStretch);
    return (1 - 1 / (magnitude * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

}  // namespace

// ViewBounds uses the result unchecked, so with no viewport set the scroll view's own object needs
// a RectTransform.
const RectTransform* ScrollRect::View() const {
    if (const RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = View()->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// The content's rectangle in the view's space, widened to the view's size where it is smaller, about its
// pivot, so that small content rests where its pivot puts it.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Vector2 corners[4];
    content->GetWorldCorners(corners);
    const RectTransform* view = View();
    Bounds b{view->InverseTransformPoint(corners[0]), view->InverseTransformPoint(corners[0])};
    for (Vector2 c : corners) {
        Vector2 p = view->InverseTransformPoint(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Only axes where the content is smaller are widened: content 60 wide in a view of 100 has an
    // excess of 40, added wholly on the right for pivot 0, or 20 on each side for pivot 0.5.
    Vector2 excess = ViewBounds().size() - b.size();
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) <= 0) continue;
        At(b.min, axis) -= At(excess, axis) * At(pivot, axis);
        At(b.max, axis) += At(excess, axis) * (1 - At(pivot, axis));
    }
    return b;
}

// The move that would bring the content, moved by `delta`, back inside the view on the scrolling axes.
Vector2 ScrollRect::OffsetFor(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // A negative `toMin` means a gap at the lower edge, a positive `toMax` one at the upper
        // edge. The 0.001 margin keeps rounding errors from counting as an overshoot and starting
        // a spring.
        float toMin = At(view.min, axis) - (At(c.min, axis) + At(delta, axis));
        float toMax = At(view.max, axis) - (At(c.max, axis) + At(delta, axis));
        if (toMin < -0.001f)
            At(offset, axis) = toMin;
        else if (toMax > 0.001f)
            At(offset, axis) = toMax;
    }
    return offset;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
    Vector2 now = content->anchoredPosition();
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    if (anchored != now) content->SetAnchoredPosition(anchored);
}

// A press stops the glide before any drag begins; content past an elastic edge still springs back,
// since Glide also acts on the offset alone.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (!content) return;
    // Measured in the view's space, which stays put while the content moves under the pointer.
    pointerStart_ = View()->InverseTransformPoint(event.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!dragging_ || !content) return;
    // Worked out from the drag's start, not the last event, so corrections at an edge don't add up
    // and the content meets the pointer again on the way back.
    Vector2 position = contentStart_ + (View()->InverseTransformPoint(event.position) - pointerStart_);
    // ContentBounds measures the content where it is now, so OffsetFor needs the move from there,
    // not from the drag's start.
    Vector2 offset = OffsetFor(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().size();
        // The offset has put the content exactly on the edge. It points back inside, so
        // subtracting its rubber share lets the content out again by a reduced amount.
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
    }
    MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

// Let go: springs back past an elastic edge, else glides on with the speed the drag left.
void ScrollRect::Glide(float dt) {
    Vector2 offset = OffsetFor({});
    if (offset == Vector2{} && velocity == Vector2{}) return;
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = At(velocity, axis);
        if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
            float& p = At(position, axis);
            // SmoothDamp updates `speed` through the reference, so speed left by the drag carries
            // into the spring.
            p = Mathf::SmoothDamp(p, p + At(offset, axis), speed, elasticity, dt);
        } else if (inertia) {
            // Raising the rate to `dt` makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 falls to 135 after one second, however many frames that took.
            speed *= std::pow(decelerationRate, dt);
            At(position, axis) += speed * dt;
        } else {
            speed = 0;
        }
        if (std::fabs(speed) < 1) speed = 0;
    }
    if (movementType == MovementType::Clamped) position += OffsetFor(position - content->anchoredPosition());
    MoveContentTo(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    if (!dragging_) Glide(dt);
    if (dragging_ && inertia && dt > 0) {
        // Blended in rather than taken over, so one uneven frame doesn't set the glide's speed;
        // the weight is about 0.17 at 60 frames a second and reaches 1 at 0.1 s. A zero `dt` is
        // kept out because of the division.
        Vector2 dragSpeed = (content->anchoredPosition() - previousPosition_) / dt;
        velocity = Vector2::Lerp(velocity, dragSpeed, std::min(1.f, dt * 10));
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Vector2 position = content->anchoredPosition();
    Bounds view = ViewBounds(), c = ContentBounds();
    bool moved = position != previousPosition_ || view != previousView_ || c != previousContent_;
    bool first = !hasPrevious_;
    hasPrevious_ = true;
    // Stored before the listeners run, so a move made by a listener is noticed in the next frame.
    // The first call only records a baseline and notifies nobody.
    previousPosition_ = position;
    previousView_ = view;
    previousContent_ = c;
    if (moved && !first) onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::NormalizedOn(int axis) const {
    if (!content) return 0;
    Bounds view = ViewBounds(), c = ContentBounds();
    float hidden = At(c.size(), axis) - At(view.size(), axis);
    if (hidden <= 0) return At(view.min, axis) > At(c.min, axis) ? 1.f : 0.f;
    // With content 300 long in a view of 100, 200 is hidden; content starting 50 below the view's
    // lower edge reads 50 / 200 = 0.25.
    return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    if (!content) return;
    Bounds view = ViewBounds(), c = ContentBounds();
    float hidden = At(c.size(), axis) - At(view.size(), axis);
    // NormalizedOn turned round: for 0.25 with 200 hidden, the content's lower edge must lie 50
    // below the view's. `value` isn't clamped here, and the axis moves even when dragging on it is
    // switched off.
    float move = At(view.min, axis) - value * hidden - At(c.min, axis);
    Vector2 position = content->anchoredPosition();
    At(position, axis) += move;
    if (std::fabs(move) > 0.01f) content->SetAnchoredPosition(position);
    // Otherwise a glide in progress would carry the content away from the place just set.
    At(velocity, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

}  // namespace engine
