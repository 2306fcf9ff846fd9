// Anchors, pivot, size and the screen rectangle of UI objects, kept in line with their parents.
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"

#include <algorithm>

namespace engine {

RectTransform* RectTransform::Of(const GameObject& object) {
    return Of(&object.transform());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Reshape(anchorMin_, value);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Reshape(anchorMax_, value);
}

void RectTransform::SetPivot(Vector2 value) {
    Reshape(pivot_, value);
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Place(AnchorReferenceIn(RectOf(UpToDateParent())));
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Reshape(sizeDelta_, value);
}

// The parent's rectangle is the same before and after the change, so it is looked up once.
void RectTransform::Reshape(Vector2& field, Vector2 value) {
    if (value == field) return;
    const RectTransform* parent = UpToDateParent();
    AdoptDirectMove(parent);
    field = value;
    rectStale_ = true;
    RelayoutIn(parent);
}

const RectTransform* RectTransform::UpToDateParent() const {
    const RectTransform* p = Of(parent());
    if (p) p->rect();
    return p;
}

Rect RectTransform::RectOf(const RectTransform* parent) {
    return parent ? parent->rect_ : Rect{};
}

Vector2 RectTransform::AnchorReferenceIn(Rect p) const {
    Vector2 lo{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    Vector2 hi{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Rect RectTransform::rect() const {
    return RectUnder(UpToDateParent());
}

// A parent's stamp is new each time its rectangle is worked out, and a new parent has a stamp of its own,
// so one comparison covers a change of the parent's rectangle and a move to another parent.
Rect RectTransform::RectUnder(const RectTransform* parent) const {
    const uint64_t parentStamp = parent ? parent->stamp_ : 0;
    if (rectStale_ || parentStamp != parentStamp_) {
        const Rect p = RectOf(parent);
        const float width = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        const float height = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        rect_ = {-pivot_.x * width, -pivot_.y * height, width, height};
        parentStamp_ = parentStamp;
        stamp_ = ++stamps_;
        rectStale_ = false;
    }
    return rect_;
}

void RectTransform::AdoptDirectMove(const RectTransform* parent) const {
    Vector2 local = localPosition();
    if (local == placed_) return;
    anchoredPosition_ = local - AnchorReferenceIn(RectOf(parent));
    placed_ = local;
}

// Ancestors first, since a rectangle's screen place depends on theirs; each hands its rectangle down, so
// the chain is walked once. The Transform's position is the layout's cache, so bringing it up to date does
// not change what the object is.
Rect RectTransform::Sync() const {
    if (openPass_ != 0 && syncedInPass_ == openPass_) return rect_;
    syncedInPass_ = openPass_;
    const RectTransform* p = Of(parent());
    if (p) p->Sync();
    AdoptDirectMove(p);
    const Vector2 reference = AnchorReferenceIn(RectOf(p));
    if (reference != placedReference_) const_cast<RectTransform*>(this)->Place(reference);
    return RectUnder(p);
}

RectTransform::ReadPass::ReadPass() : outer_(openPass_) {
    openPass_ = ++passCount_;
}

RectTransform::ReadPass::~ReadPass() {
    openPass_ = outer_;
}

void RectTransform::Place(Vector2 reference) {
    placedReference_ = reference;
    Vector2 target = placedReference_ + anchoredPosition_;
    Vector3 local = localPosition();
    placed_ = target;
    if (Vector2(local) != target) SetLocalPosition({target.x, target.y, local.z});
}

void RectTransform::Relayout() {
    RelayoutIn(UpToDateParent());
}

void RectTransform::RelayoutIn(const RectTransform* parent) {
    const Vector2 reference = AnchorReferenceIn(RectOf(parent));
    AdoptDirectMove(parent);
    Place(reference);
    RectUnder(parent);
    for (Transform* child : children())
        if (RectTransform* r = Of(child)) r->RelayoutIn(this);
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const {
    const Rect r = Sync();
    corners[0] = TransformPoint({r.x, r.y});
    corners[1] = TransformPoint({r.x + r.width, r.y});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height});
    corners[3] = TransformPoint({r.x, r.y + r.height});
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector3 scale = lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;  // a collapsed rectangle covers nothing
    return Sync().Contains(InverseTransformPoint(screen));
}

}  // namespace engine
