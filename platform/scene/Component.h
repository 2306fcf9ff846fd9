// Base of every behaviour attached to a GameObject, with the lifecycle callbacks the frame loop delivers.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // A disabled component gets no Update and no OnEnable; its routines keep running.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Its object is active in the hierarchy, it is enabled and OnEnable has been delivered.
    bool isActiveAndEnabled() const { return enabledState_; }

    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    template <class T> T* GetComponent() const;

    // A small number for the component's class, the same for every component of it: what is learnt about a
    // class (whether it is a T) is kept in a table by this number, which costs less to read than a hash.
    uint32_t classIndex() const {
        if (classIndex_ == kNoClassIndex) classIndex_ = ClassIndexOf(typeid(*this));
        return classIndex_;
    }
    static uint32_t ClassIndexOf(const std::type_info& type);

    // Starts `routine` owned by this component: it runs at once up to its first suspension.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    // Lifecycle, in the order the frame loop delivers it. Awake: once, when the object is first active.
    virtual void Awake() {}
    // Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the first Update.
    virtual void Start() {}
    // When it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed, if Awake ran.
    virtual void OnDestroy() {}
    // Called when the object's world transform changes, for components that ask via ListenToTransform.
    virtual void OnTransformChanged() {}
    // Opts this component in to OnTransformChanged.
    void ListenToTransform();

private:
    // Every frame while active and enabled; read time through Time, never the clock. A component overrides
    // it (at any access) to get one. The base is private so no override can call it: running it tells the
    // frame loop that the component has no Update of its own, and the loop stops calling it.
    virtual void Update() { wantsUpdate_ = false; }
    // Every frame after the routines have been resumed; overridden and dropped in the same way as Update.
    virtual void LateUpdate() { wantsLateUpdate_ = false; }

    friend class GameObject;
    friend class World;
    friend class Transform;
    friend class UpdateList;

    static constexpr uint32_t kNoClassIndex = UINT32_MAX;

    GameObject* gameObject_ = nullptr;
    uint64_t creationOrder_ = 0;
    mutable uint32_t classIndex_ = kNoClassIndex;  // learnt on first use
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingDestroy_ = false;
    bool listensToTransform_ = false;
    bool isTransform_ = false;
    bool wantsUpdate_ = true;  // cleared by the base Update: most components never need one
    bool wantsLateUpdate_ = true;
    bool listedForUpdate_ = false;  // held by the world's update pass
    bool listedForLateUpdate_ = false;
    // It has started a routine: only then is there one to stop. Most components never start one, and
    // asking the scheduler for each of a play view's thousands of components costs a lookup apiece.
    bool startedRoutine_ = false;
};

}  // namespace engine

#include "platform/scene/GameObject.h"
