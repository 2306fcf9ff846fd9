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
    AdoptDirectMove();
    anchorMin_ = value;
    rectStale_ = true;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == anchorMax_) return;
    AdoptDirectMove();
    anchorMax_ = value;
    rectStale_ = true;
    Relayout();
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_) return;
    AdoptDirectMove();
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
    Place();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_) return;
    AdoptDirectMove();
    sizeDelta_ = value;
    rectStale_ = true;
    Relayout();
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = Of(parent());
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    Vector2 lo{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    Vector2 hi{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Rect RectTransform::rect() const {
    const Rect p = ParentRect();
    if (rectStale_ || p != rectParent_) {
        const float width = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
        const float height = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
        rect_ = {-pivot_.x * width, -pivot_.y * height, width, height};
        rectParent_ = p;
        rectStale_ = false;
    }
    return rect_;
}

void RectTransform::AdoptDirectMove() const {
    Vector2 local = localPosition();
    if (local == placed_) return;
    anchoredPosition_ = local - AnchorReference();
    placed_ = local;
}

// Ancestors first, since a rectangle's screen place depends on theirs. The Transform's position is the
// layout's cache, so bringing it up to date does not change what the object is.
void RectTransform::Sync() const {
    if (const RectTransform* p = Of(parent())) p->Sync();
    AdoptDirectMove();
    if (AnchorReference() != placedReference_) const_cast<RectTransform*>(this)->Place();
}

void RectTransform::Place() {
    placedReference_ = AnchorReference();
    Vector2 target = placedReference_ + anchoredPosition_;
    Vector3 local = localPosition();
    placed_ = target;
    if (Vector2(local) != target) SetLocalPosition({target.x, target.y, local.z});
}

void RectTransform::Relayout() {
    AdoptDirectMove();
    Place();
    for (Transform* child : children())
        if (RectTransform* r = Of(child)) r->Relayout();
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const {
    Sync();
    Rect r = rect();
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
    Sync();
    return rect().Contains(InverseTransformPoint(screen));
}

}  // namespace engine
