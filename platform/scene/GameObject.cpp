/*
 * Holds an object's components and its place in the activation tree. A change of activation first
 * recomputes the cached flags of the whole subtree and only then has the World refresh it, so the
 * World meets settled flags. Components are owned here, and those pending destruction are passed
 * over when collecting.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/World.h"

namespace engine {

GameObject::GameObject(std::string objectName, std::unique_ptr<Transform> transform)
    : transform_(transform.get()) {
    name = std::move(objectName);
    transform->gameObject_ = this;
    transform->isTransform_ = true;
    // Room for the few components most objects get, so adding them reallocates nothing.
    components_.reserve(kUsualComponents);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first while their object is still whole; the transform last.
    while (components_.size() > 1) components_.pop_back();
}

// Keeps the low five bits, so any value lands in 0 to 31: 32 becomes 0 and -1 becomes 31.
void GameObject::SetLayer(int value) { layer_ = value & 31; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    UpdateActiveInHierarchy();
    World::Current().RefreshSubtree(*this);
}

void GameObject::UpdateActiveInHierarchy() {
    const GameObject* parent = Parent();
    // Reads the parent's cached flag, so parents must be settled before children; the recursion
    // below goes downwards for that reason. A child with activeSelf true still turns inactive
    // under an inactive parent.
    activeInHierarchy_ = activeSelf_ && !constructing_ && (!parent || parent->activeInHierarchy_);
    for (Transform* child : transform_->children()) child->gameObject().UpdateActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the World sees the component, because gameObject() dereferences this pointer.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    World::Current().Register(c);
    World::Current().Refresh(c);
}

const GameObject* GameObject::Parent() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::CollectInChildren(bool includeInactive, const std::function<void(Component*)>& visit) const {
    // Ends the walk for the whole subtree, as nothing below an inactive object is active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (!c->pendingDestroy_) visit(c.get());
    for (Transform* child : transform_->children()) child->gameObject().CollectInChildren(includeInactive, visit);
}

}  // namespace engine
