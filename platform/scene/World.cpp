/*
 * Runs the life of scene objects, from creation through the per-frame passes to deletion, and
 * switches scenes. Refresh compares what a component should be with what it has been told and
 * makes the missing Awake, OnEnable or OnDisable call; RunStarts later gives newly enabled ones
 * their Start and enters them in the update lists. Destroy only marks and queues, and
 * ProcessDestroys does the teardown and deletion. Scene loads are queued too, and
 * ProcessSceneSwitch builds the new scene inactive before it replaces the old one. Scenes own the
 * objects, while the component lists hold plain pointers that must be dropped before a deletion.
 */
#include "platform/scene/World.h"

#include "platform/log/Assert.h"
#include "platform/log/Log.h"
#include "platform/routine/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
World* current = nullptr;

// Pre-order list of an object's subtree, taken before callbacks can reshape it.
template <class Handle>
void CollectSubtree(GameObject& object, std::vector<Handle>& out) {
    // A parent is listed before its children, so callers that walk the list wake or tear down from
    // the top.
    out.emplace_back(&object);
    for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

World::World()
    : active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      updaters_(&Component::listedForUpdate_, &Component::wantsUpdate_, &Component::Update),
      lateUpdaters_(&Component::listedForLateUpdate_, &Component::wantsLateUpdate_, &Component::LateUpdate) {
    current = this;
}

World::~World() {
    // Unloaded while this world is still the current one, because OnDisable and OnDestroy may call
    // Current().
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    if (current == this) current = nullptr;
}

World& World::Current() {
    ENGINE_ASSERT(current, "an Engine owns the world; create one first");
    return *current;
}

GameObject* World::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    // A parent's scene wins, then the scene being staged by a load, then the active scene.
    Scene* scene = parent ? parent->gameObject().scene() : buildTarget_ ? buildTarget_ : active_.get();
    auto object = std::make_unique<GameObject>(std::move(name), std::move(transform));
    GameObject* raw = object.get();
    raw->scene_ = scene;
    scene->objects_.push_back(std::move(object));
    if (!constructions_.empty()) {
        // Recorded with the innermost construction only; Activate clears the flag when that one
        // ends.
        raw->constructing_ = true;
        constructions_.back().push_back(raw);
    }
    if (parent) {
        // Linked by hand rather than through SetParent: a new object has no world pose to keep,
        // and its scene was already chosen from the parent.
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    raw->UpdateActiveInHierarchy();
    return raw;
}

void World::Register(Component& c) {
    // Numbers only grow, so appending keeps ordered_ sorted, and UpdateList uses the same number
    // to place components. Transforms take a number but are not listed.
    c.creationOrder_ = nextCreationOrder_++;
    if (c.isTransform_) return;
    ordered_.push_back(&c);
}

bool World::IsFindable(const Component& c) {
    return !c.pendingDestroy_ && c.gameObject().activeInHierarchy();
}

// ---- lifecycle ----

void World::Refresh(Component& c) {
    if (c.isTransform_) return;
    GameObject& object = c.gameObject();
    bool objectActive = object.activeInHierarchy() && !c.pendingDestroy_;
    if (objectActive && !c.awoken_) {
        // Set before the call, so a Refresh set off from inside Awake does not wake the component
        // twice.
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated the object or destroyed the component, so the state is read
        // again before OnEnable is considered.
        objectActive = object.activeInHierarchy() && !c.pendingDestroy_;
    }
    bool wanted = objectActive && c.enabled_;
    if (wanted && !c.enabledState_) {
        c.enabledState_ = true;
        // A component that has had its Start rejoins the passes at once; a new one joins from
        // RunStarts, so it gets no Update before Start.
        if (c.started_) JoinPasses(c);
        c.OnEnable();
        // OnEnable may have disabled the component again, and then nothing is queued. startQueued_
        // prevents a second entry when it is switched off and on before its Start.
        if (!c.started_ && !c.startQueued_ && c.enabledState_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    } else if (!wanted && c.enabledState_) {
        c.enabledState_ = false;
        // Only marked, because this can happen in the middle of a pass; the lists sweep it out at
        // the end of their next Run.
        updaters_.MarkStale();
        lateUpdaters_.MarkStale();
        c.OnDisable();
    }
    // Routines belong to the object being active, not to the component being enabled.
    if (!object.activeInHierarchy()) StopRoutines(c);
}

void World::StopRoutines(const Component& c) {
    if (c.startedRoutine_) Scheduler::Current().StopAll(c);
}

void World::RefreshSubtree(GameObject& object) {
    // Pooled objects come and go thousands of times a second: one list per nesting depth, kept for reuse.
    if (refreshLists_.size() <= refreshDepth_) refreshLists_.emplace_back();
    // Raising the depth makes a nested call from a callback take the next list instead of clearing
    // this one.
    std::vector<GameObject*>& subtree = refreshLists_[refreshDepth_++];
    subtree.clear();
    CollectSubtree(object, subtree);
    // Plain pointers: objects are deleted only at the end of the frame, never by a callback made here.
    for (GameObject* g : subtree) {
        // Components added by a callback already got their own lifecycle; index past them safely.
        for (std::size_t i = 0; i < g->components_.size(); ++i) Refresh(*g->components_[i]);
    }
    --refreshDepth_;
}

void World::BeginConstruction() { constructions_.emplace_back(); }

void World::EndConstruction() {
    std::vector<GameObject*> built = std::move(constructions_.back());
    // Popped before Activate, so objects created by the callbacks do not join the finished
    // construction.
    constructions_.pop_back();
    Activate(built);
}

void World::Activate(std::vector<GameObject*>& constructed) {
    std::vector<Ref<GameObject>> refs(constructed.begin(), constructed.end());
    // The tops of what was built: below a finished object or none. Objects below one still being built
    // by an outer construction stay inactive until that one ends.
    std::vector<GameObject*> tops;
    // Must run before the flags are cleared. If A and its child B were built together, A is a top,
    // but B is not, because A still reads as under construction.
    for (GameObject* g : constructed)
        if (const GameObject* parent = g->Parent(); !parent || !parent->constructing_) tops.push_back(g);
    for (GameObject* g : constructed) g->constructing_ = false;
    // Active state is settled for all tops before the first Refresh, so a callback does not meet a
    // half-activated batch.
    for (GameObject* g : tops) g->UpdateActiveInHierarchy();
    for (const Ref<GameObject>& ref : refs)
        if (GameObject* g = ref.get())
            for (std::size_t i = 0; i < g->components_.size(); ++i) Refresh(*g->components_[i]);
}

void World::RunStarts() {
    // A Start may enable or create further components; the loop repeats until the queue stays
    // empty, so those start in this same call.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> due = std::move(startQueue_);
        startQueue_.clear();
        for (const Ref<Component>& ref : due) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the component is skipped as disabled, so that enabling it later
            // can queue it again.
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            JoinPasses(*c);
            c->Start();
        }
    }
}

void World::JoinPasses(Component& c) {
    updaters_.Add(c);
    lateUpdaters_.Add(c);
}

// Components added during a pass wait for their Start next frame.
void World::RunUpdates() { updaters_.Run(); }
void World::RunLateUpdates() { lateUpdaters_.Run(); }

// ---- destruction ----

void World::Destroy(Object* object) {
    if (!object) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->isTransform_) {
            Log::Warning("a Transform cannot be destroyed on its own; destroy its GameObject");
            return;
        }
        c->pendingDestroy_ = true;
    } else if (auto* g = dynamic_cast<GameObject*>(object)) {
        // The whole subtree is marked now, although its callbacks wait for ProcessDestroys.
        // Destroying a component marks that component alone.
        std::vector<Ref<GameObject>> subtree;
        CollectSubtree(*g, subtree);
        for (auto& ref : subtree) ref->pendingDestroy_ = true;
    }
    destroyQueue_.emplace_back(object);
}

void World::TearDown(Component& c) {
    if (c.enabledState_) {
        // Flags drop before their callbacks run, so tearing down the same component again calls
        // nothing. An object queued twice in one batch depends on this.
        c.enabledState_ = false;
        c.OnDisable();
    }
    // After OnDisable, so a routine started there is stopped as well. A component that was never
    // awake gets no OnDestroy.
    StopRoutines(c);
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
}

void World::TearDown(GameObject& object) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    for (const Ref<GameObject>& ref : subtree) {
        GameObject* g = ref.get();
        if (!g) continue;
        g->pendingDestroy_ = true;
        for (std::size_t i = 1; i < g->components_.size(); ++i) {
            g->components_[i]->pendingDestroy_ = true;
            TearDown(*g->components_[i]);
        }
    }
    // Only the top is unlinked: its parent may live on and must not keep a pointer to it, while
    // the descendants go together with it.
    object.transform_->DetachFromParent();
    object.UpdateActiveInHierarchy();
}

void World::ProcessDestroys() {
    while (!destroyQueue_.empty()) {
        // Moved out because callbacks can append to the queue while this batch is being walked.
        std::vector<Ref<Object>> due = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<Ref<Component>> lone;
        for (const Ref<Object>& ref : due) {
            Object* object = ref.get();
            if (auto* g = dynamic_cast<GameObject*>(object)) {
                TearDown(*g);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                TearDown(*c);
                // A component destroyed alone must be removed from its owner's list. It is
                // collected here and deleted only after the whole batch has been torn down.
                lone.emplace_back(c);
            }
        }
        DeleteTornDown(lone);
    }
}

// Deletes what TearDown finished; the update list lets go of it first.
void World::DeleteTornDown(const std::vector<Ref<Component>>& lone) {
    ForgetTornDown();
    for (const Ref<Component>& ref : lone) {
        Component* c = ref.get();
        // The second entry of a component queued twice reads empty here, since the first one
        // deleted it.
        if (!c) continue;
        GameObject& owner = c->gameObject();
        // Keeps the count that MarkWorldDirty checks in step with the components that remain.
        if (c->listensToTransform_) --owner.transformListeners_;
        std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
    }
    // Objects go after the lone components, whose owners may be among them and are still needed
    // above.
    for (Scene* scene : {active_.get(), persistent_.get()})
        std::erase_if(scene->objects_, [](const auto& g) { return g->pendingDestroy_; });
}

void World::ForgetTornDown() {
    auto torn = [](const Component* c) { return c->pendingDestroy_; };
    // The lists by type are walked only when ordered_ lost something, which spares that work when
    // nothing was torn down.
    if (std::erase_if(ordered_, torn) > 0)
        for (auto& [type, list] : byType_)
            std::erase_if(list.components, [torn](const auto& entry) { return torn(entry.first); });
    updaters_.ForgetTornDown();
    lateUpdaters_.ForgetTornDown();
}

void World::UnloadScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) TearDown(*root);
    // The lists hold plain pointers to these components, so they must let go before clear()
    // deletes the owners.
    ForgetTornDown();
    scene.objects_.clear();
}

// ---- persistence and scene membership ----

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, not just the given object, so a parent and its children stay in one
    // scene.
    GameObject& root = object.transform().root().gameObject();
    if (root.scene_ != persistent_.get()) MoveSubtree(root, *root.scene_, *persistent_);
}

void World::MoveToSceneOf(GameObject& object, const Transform* newParent) {
    Scene* target = newParent ? newParent->gameObject().scene_ : object.scene_;
    if (target != object.scene_) MoveSubtree(object, *object.scene_, *target);
}

void World::MoveSubtree(GameObject& object, Scene& from, Scene& to) {
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    for (const Ref<GameObject>& ref : subtree) {
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [&](const auto& p) { return p.get() == ref.get(); });
        // An object that the source scene does not own is left where it is.
        if (it == from.objects_.end()) continue;
        // Only ownership changes hands: the object stays at its address, so pointers and handles
        // to it remain valid. Appending in subtree order keeps parents ahead of children.
        to.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        ref->scene_ = &to;
    }
}

// ---- scene loading ----

void World::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene \"" + name + "\" is not registered");
        return;
    }
    // Only the request is stored; building and switching wait for ProcessSceneSwitch, so the
    // calling code's scene is not torn down beneath it.
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->name = name;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("scene \"" + name + "\" is not registered");
        return operation;  // never completes, as a missing scene never loads
    }
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->name = name;
    pendingLoad_->operation = operation;
    return operation;
}

void World::Stage(PendingLoad& load) {
    load.staged = std::make_unique<Scene>(load.name);
    // Sends objects the builder creates without a parent to the staged scene instead of the active
    // one.
    buildTarget_ = load.staged.get();
    // An open construction keeps what the builder creates inactive. Its list is saved in the load
    // rather than activated, so no Awake runs until the switch.
    constructions_.emplace_back();
    builders_.at(load.name)(*load.staged);
    load.constructed = std::move(constructions_.back());
    constructions_.pop_back();
    buildTarget_ = nullptr;
    // Built but not yet activated; SwitchTo sets the remaining tenth.
    if (load.operation) load.operation->progress = 0.9f;
}

void World::SwitchTo(PendingLoad& load) {
    // The old scene gets its OnDisable and OnDestroy calls before the new one wakes. active_ is
    // replaced ahead of Activate, so objects created during Awake land in the new scene.
    UnloadScene(*active_);
    active_ = std::move(load.staged);
    Activate(load.constructed);
    if (load.operation) {
        load.operation->progress = 1;
        load.operation->isDone = true;
    }
}

void World::ProcessSceneSwitch() {
    if (!pendingLoad_) return;
    PendingLoad& load = *pendingLoad_;
    // Built once, however many calls it then waits for allowSceneActivation.
    if (!load.staged) Stage(load);
    if (load.operation && !load.operation->allowSceneActivation) return;
    // Taken out first, so a callback that requests another load during the switch stores it
    // without deleting the one in progress.
    std::unique_ptr<PendingLoad> done = std::move(pendingLoad_);
    SwitchTo(*done);
}

}  // namespace engine
