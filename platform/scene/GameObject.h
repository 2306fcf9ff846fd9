// A scene object: name, tag, layer, activation, a Transform and the components attached to it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
class Transform;

// What is known of each class of component, by its class index: unknown, a T or not.
enum class ClassIs : int8_t { Unknown, T, NotT };

// Whether `c`'s class is a T, learnt once per class and kept in `table`: a failed dynamic_cast walks the
// whole class tree, and the scene model asks this many times a frame.
template <class T>
bool ClassIsT(std::vector<ClassIs>& table, Component& c) {
    const uint32_t index = c.classIndex();
    if (index >= table.size()) table.resize(index + 1, ClassIs::Unknown);
    if (table[index] == ClassIs::Unknown) table[index] = dynamic_cast<T*>(&c) ? ClassIs::T : ClassIs::NotT;
    return table[index] == ClassIs::T;
}

// `c` as a T, or null. Scene objects are used from the main thread only.
template <class T>
T* ComponentAs(Component* c) {
    static std::vector<ClassIs> classIsT;
    if (!ClassIsT<T>(classIsT, *c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface: across the class tree
}

class GameObject final : public Object {
public:
    // Use NewGameObject (World.h) to create one; the constructor is for the scene model.
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    // Layer 0 to 31; colliders read it at query time, so a change is seen by the next query.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor is, and the object is not still being built.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Delivers Awake/OnEnable or OnDisable to the subtree before returning.
    void SetActive(bool value);
    bool isPendingDestroy() const { return pendingDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        static const uint32_t classIndex = Component::ClassIndexOf(typeid(T));  // spares each new one the lookup
        raw->classIndex_ = classIndex;
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(includeInactive, [&out](Component* c) {
            if (auto* t = ComponentAs<T>(c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->Parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    const GameObject* Parent() const;
    // Recomputes activeInHierarchy for the subtree from the parent's, after a change of activation,
    // parent or construction: it is asked far more often than it changes.
    void UpdateActiveInHierarchy();
    void CollectInChildren(bool includeInactive, const std::function<void(Component*)>& visit) const;

    static constexpr std::size_t kUsualComponents = 4;  // the Transform and up to three more
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    Transform* transform_;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    int transformListeners_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace engine

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine

#include "platform/scene/Transform.h"
