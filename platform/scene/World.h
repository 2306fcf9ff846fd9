// The scene model at run time: scenes, object creation and destruction, the component lifecycle.
#pragma once

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/UpdateList.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine.
    static World& Current();

    // Creates an object in the scene of `parent`, else in the scene being built, else the active one.
    GameObject* CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    // Queues `object` (a GameObject with its subtree, or one component) for the end of the frame.
    void Destroy(Object* object);
    // Moves the object's root out of its scene, so it survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Objects created inside a construction get Awake/OnEnable only when it closes, all set up.
    void BeginConstruction();
    void EndConstruction();

    // First component of type T on an active object of any loaded scene, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& [c, t] : OfType<T>())
            if (IsFindable(*c)) return static_cast<T*>(t);
        return nullptr;
    }
    // The first of them that `wanted` accepts, with no list built: for lookups made many times a frame.
    template <class T, class Predicate>
    T* FindObjectOfType(Predicate wanted) const {
        for (const auto& [c, t] : OfType<T>())
            if (IsFindable(*c) && wanted(*static_cast<T*>(t))) return static_cast<T*>(t);
        return nullptr;
    }
    // Each of them with the component it is (for an interface T, another pointer), in creation order, with no
    // list built and no cast across the class tree. `visit` must create no component.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit visit) const {
        for (const auto& [c, t] : OfType<T>())
            if (IsFindable(*c)) visit(*c, *static_cast<T*>(t));
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& [c, t] : OfType<T>())
            if (IsFindable(*c)) out.push_back(static_cast<T*>(t));
        return out;
    }

    // Scenes are built by registered functions and loaded by name.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.contains(name); }
    // Replaces the active scene at the end of this frame.
    void LoadScene(const std::string& name);
    // Builds the scene at the end of this frame and activates it once allowed (see AsyncOperation).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Frame phases, called by the frame loop in this order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroys();
    void ProcessSceneSwitch();

    // Delivers whatever lifecycle callbacks the component's current state calls for.
    void Refresh(Component& component);
    // Refresh for every component of the object's subtree, parent first.
    void RefreshSubtree(GameObject& object);
    void Register(Component& component);
    void MoveToSceneOf(GameObject& object, const Transform* newParent);

    std::size_t componentCount() const { return ordered_.size(); }

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a direct load
        std::unique_ptr<Scene> staged;
        std::vector<GameObject*> constructed;
    };

    static bool IsFindable(const Component& c);
    static void StopRoutines(const Component& component);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void UnloadScene(Scene& scene);
    void Activate(std::vector<GameObject*>& constructed);
    void MoveSubtree(GameObject& object, Scene& from, Scene& to);
    void Stage(PendingLoad& load);
    void SwitchTo(PendingLoad& load);
    void DeleteTornDown(const std::vector<Ref<Component>>& lone);
    // Drops torn-down components from the frame's lists before they are deleted.
    void ForgetTornDown();
    // The component is started, active and enabled: the per-frame passes call it from now on.
    void JoinPasses(Component& component);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* buildTarget_ = nullptr;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<Component*> ordered_;  // every component but transforms, creation order
    // The components of `ordered_` that are a T, with their T pointer, kept per T: the lookups run every
    // frame (cameras, canvases, the hit test) and a cast of every component is dear. A list looks only at
    // the components made since it last looked, and lets go of destroyed ones with `ordered_`.
    struct TypeList {
        uint64_t seenUpTo = 0;  // creation order of the newest component looked at
        std::vector<std::pair<Component*, void*>> components;
        // Whether a class of component is a T, by its class index: a play view holds thousands of components
        // of a few dozen classes, and a failed cast walks the whole class tree.
        std::vector<ClassIs> classIsT;
    };
    template <class T>
    const std::vector<std::pair<Component*, void*>>& OfType() const {
        TypeList& list = byType_[&typeid(T)];
        if (!ordered_.empty() && ordered_.back()->creationOrder_ > list.seenUpTo) {
            auto unseen = std::upper_bound(ordered_.begin(), ordered_.end(), list.seenUpTo,
                                           [](uint64_t order, const Component* c) { return order < c->creationOrder_; });
            for (; unseen != ordered_.end(); ++unseen)
                if (Component* c = *unseen; ClassIsT<T>(list.classIsT, *c))
                    list.components.emplace_back(c, dynamic_cast<T*>(c));
            list.seenUpTo = ordered_.back()->creationOrder_;
        }
        return list.components;
    }
    // Keyed by the type's one type_info: hashing its name on every lookup costs more than the lookup.
    mutable std::unordered_map<const std::type_info*, TypeList> byType_;
    // The started, active and enabled components that may have an Update or a LateUpdate of their own.
    UpdateList updaters_;
    UpdateList lateUpdaters_;
    // RefreshSubtree's lists, one per nesting depth; a deque, so a deeper one never moves a shallower one.
    std::deque<std::vector<GameObject*>> refreshLists_;
    std::size_t refreshDepth_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::vector<GameObject*>> constructions_;
    std::unique_ptr<PendingLoad> pendingLoad_;
    uint64_t nextCreationOrder_ = 1;
};

// Shortcuts on the current world, named as game code expects them.
template <class TransformT = Transform>
GameObject* NewGameObject(std::string name, Transform* parent = nullptr) {
    return World::Current().CreateObject(std::move(name), parent, std::make_unique<TransformT>());
}
inline void Destroy(Object* object) { World::Current().Destroy(object); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType() {
    return World::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return World::Current().FindObjectsOfType<T>();
}

}  // namespace engine
