// Anchors, pivot, size and the screen rectangle of UI objects, kept in line with their parents.
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"

#include <algorithm>

namespace engine {

RectTransform* RectTransform::Of(const GameObject& object) {
    return Of(&object.transform());
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == anchorMin_) return;
    AdoptDirectMove(AnchorReference());
    anchorMin_ = value;
    rectStale_ = true;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == anchorMax_) return;
    AdoptDirectMove(AnchorReference());
    anchorMax_ = value;
    rectStale_ = true;
    Relayout();
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_) return;
    AdoptDirectMove(AnchorReference());
    pivot_ = value;
    rectStale_ = true;
    Relayout();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Place(AnchorReference());
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_) return;
    AdoptDirectMove(AnchorReference());
    sizeDelta_ = value;
    rectStale_ = true;
    Relayout();
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = Of(parent());
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

Vector2 RectTransform::AnchorReferenceIn(Rect p) const {
    Vector2 lo{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    Vector2 hi{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(Rect p) const {
    if (rectStale_ || p != rectParent_) {
        const float width = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        const float height = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        rect_ = {-pivot_.x * width, -pivot_.y * height, width, height};
        rectParent_ = p;
        rectStale_ = false;
    }
    return rect_;
}

void RectTransform::AdoptDirectMove(Vector2 reference) const {
    Vector2 local = localPosition();
    if (local == placed_) return;
    anchoredPosition_ = local - reference;
    placed_ = local;
}

// Ancestors first, since a rectangle's screen place depends on theirs; each hands its rectangle down, so
// the chain is walked once. The Transform's position is the layout's cache, so bringing it up to date does
// not change what the object is.
Rect RectTransform::Sync() const {
    if (openPass_ != 0 && syncedInPass_ == openPass_) return rect_;
    syncedInPass_ = openPass_;
    const RectTransform* p = Of(parent());
    const Rect parentRect = p ? p->Sync() : Rect{};
    const Vector2 reference = AnchorReferenceIn(parentRect);
    AdoptDirectMove(reference);
    if (reference != placedReference_) const_cast<RectTransform*>(this)->Place(reference);
    return RectIn(parentRect);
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
    RelayoutIn(ParentRect());
}

void RectTransform::RelayoutIn(Rect parent) {
    const Vector2 reference = AnchorReferenceIn(parent);
    AdoptDirectMove(reference);
    Place(reference);
    const Rect own = RectIn(parent);
    for (Transform* child : children())
        if (RectTransform* r = Of(child)) r->RelayoutIn(own);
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
