/*
 * Keeps a tree of local poses and works out world poses on demand, caching each one until
 * something above it changes. Setters write the local values and call MarkWorldDirty, which flags
 * the subtree and tells listening components; the next world() read recomputes what it needs
 * through the parents. World-space setters turn their argument into the parent's space and end in
 * the local setters. SetParent also goes through World to change scene and refresh active state,
 * so it can run component callbacks.
 */
#include "platform/scene/Transform.h"

#include "platform/math/Mathf.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector2 RotateBy(Vector2 v, float degrees) {
    if (degrees == 0) return v;  // most of a 2D scene is upright: spare the trigonometry
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero scale flattens its axis and has no inverse; 0 is returned instead of the infinity or NaN
// a division would give.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

Transform::Transform() = default;

const Transform::World2D& Transform::world() const {
    if (!worldDirty_) return world_;
    if (!parent_) {
        world_ = {localPosition_, localAngle_, localScale_};
    } else {
        // A node is cleaned only after its ancestors. MarkWorldDirty relies on this when it stops
        // at a node that is already dirty.
        const World2D& p = parent_->world();
        world_.angle = p.angle + localAngle_;
        if (p.plain) {
            // Multiplying by 1 and turning by 0 change no bit: skip them.
            world_.position = p.position + localPosition_;
            world_.scale = localScale_;
        } else {
            // Scale, turn, then shift: local (2, 0) under a parent at (10, 0) with angle 90 and
            // scale 2 becomes (4, 0), then (0, 4), then (10, 4).
            Vector2 scaled{localPosition_.x * p.scale.x, localPosition_.y * p.scale.y};
            Vector2 offset = RotateBy(scaled, p.angle);
            world_.position = {p.position.x + offset.x, p.position.y + offset.y,
                               p.position.z + localPosition_.z * p.scale.z};
            world_.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
        }
    }
    // Angles are summed without wrapping, so a total of 360 is not plain and takes the general
    // path in the children.
    world_.plain = world_.angle == 0 && world_.scale == Vector3{1, 1, 1};
    worldDirty_ = false;
    return world_;
}

void Transform::MarkWorldDirty() {
    // A dirty node's subtree is dirty already and its listeners were told.
    if (worldDirty_) return;
    // Set before the listeners run, so one that reads the world pose gets it recomputed.
    worldDirty_ = true;
    GameObject& go = gameObject();
    if (go.transformListeners_ > 0)
        for (const auto& c : go.components_)
            if (c->listensToTransform_) c->OnTransformChanged();
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetPosition(Vector3 p) {
    if (!parent_) return SetLocalPosition(p);
    const World2D& w = parent_->world();
    if (w.plain) return SetLocalPosition(p - w.position);
    // The steps of world() backwards: under a parent at (10, 0) with angle 90 and scale 2, the
    // target (10, 4) gives (0, 4), then (4, 0), then (2, 0).
    Vector2 local = RotateBy(Vector2{p.x - w.position.x, p.y - w.position.y}, -w.angle);
    SetLocalPosition({SafeDiv(local.x, w.scale.x), SafeDiv(local.y, w.scale.y),
                      SafeDiv(p.z - w.position.z, w.scale.z)});
}

void Transform::Translate(Vector3 delta) {
    if (!parent_) return SetLocalPosition(localPosition_ + delta);
    const World2D& p = parent_->world();
    if (p.plain) return SetLocalPosition(localPosition_ + delta);
    // A displacement has no origin, so the parent's position is not subtracted as it is in
    // SetPosition.
    Vector2 local = RotateBy(Vector2{delta.x, delta.y}, -p.angle);
    SetLocalPosition(localPosition_ + Vector3{SafeDiv(local.x, p.scale.x), SafeDiv(local.y, p.scale.y),
                                              SafeDiv(delta.z, p.scale.z)});
}

void Transform::SetLocalAngle(float degrees) {
    localAngle_ = degrees;
    MarkWorldDirty();
}

float Transform::angle() const { return world().angle; }

void Transform::SetAngle(float degrees) { SetLocalAngle(parent_ ? degrees - parent_->angle() : degrees); }

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

Vector3 Transform::lossyScale() const { return world().scale; }

Vector2 Transform::right() const { return RotateBy({1, 0}, angle()); }
Vector2 Transform::up() const { return RotateBy({0, 1}, angle()); }

Vector2 Transform::TransformPoint(Vector2 local) const {
    const World2D& w = world();
    Vector2 offset = RotateBy({local.x * w.scale.x, local.y * w.scale.y}, w.angle);
    return {w.position.x + offset.x, w.position.y + offset.y};
}

Vector2 Transform::InverseTransformPoint(Vector2 p) const {
    const World2D& w = world();
    Vector2 local = RotateBy({p.x - w.position.x, p.y - w.position.y}, -w.angle);
    return {SafeDiv(local.x, w.scale.x), SafeDiv(local.y, w.scale.y)};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // Copied while the old parent is still linked. The read also leaves this node clean, so
    // marking it dirty later is not cut short before it reaches the children.
    World2D keep = world();
    World::Current().MoveToSceneOf(gameObject(), newParent);
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    gameObject().UpdateActiveInHierarchy();
    if (worldPositionStays) {
        const World2D parentWorld = newParent ? newParent->world() : World2D{};
        // Angle and scale go straight into the fields and SetPosition then marks the change. A
        // world angle of 90 under a parent at 30 becomes 60; a world scale of 2 under 4 becomes
        // 0.5.
        localAngle_ = keep.angle - parentWorld.angle;
        localScale_ = {SafeDiv(keep.scale.x, parentWorld.scale.x), SafeDiv(keep.scale.y, parentWorld.scale.y),
                       SafeDiv(keep.scale.z, parentWorld.scale.z)};
        SetPosition(keep.position);
    }
    MarkWorldDirty();
    // Comes last, so the callbacks it makes find the new parent and pose in place.
    World::Current().RefreshSubtree(gameObject());
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The range is that of the list without this child: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

Transform* Transform::Find(std::string_view path) const {
    std::string_view head = path.substr(0, path.find('/'));
    for (Transform* child : children_) {
        if (child->gameObject().name != head) continue;
        if (head.size() == path.size()) return child;
        // Siblings may share a name, so when the rest of the path is not found below this one, the
        // loop goes on to the next.
        if (Transform* found = child->Find(path.substr(head.size() + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself, since the walk starts at this node.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
