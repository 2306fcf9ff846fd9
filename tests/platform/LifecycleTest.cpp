// The component lifecycle: callback order, activation from inside callbacks, end-of-frame destroys.
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Collects lifecycle callbacks as text in one journal and compares their sequence with a literal
// list. Recorder components write the entries and can run a hook that changes the object tree from
// inside a callback. A typical test builds objects, steps the Engine with RunFrames, and clears
// the journal so that only the later callbacks are compared. The journal is shared by the whole
// file, so the fixture empties it before each test. The fixture's Engine also supplies the current
// World, which must exist before it is asked for.
std::vector<std::string> journal;

// Writes each callback it receives as "name.Callback".
class Recorder : public Component {
public:
    // Empty unless a test sets them. On an active object AddComponent has already run Awake and
    // OnEnable by the time it returns, so hooks for those two need an inactive object or one still
    // under construction.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    // The empty braces make an empty hook, so this callback is only written down.
    void LateUpdate() override { Note("LateUpdate", {}); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", {}); }

private:
    void Note(const char* what, const std::function<void(Recorder&)>& hook) {
        // Written before the hook runs, so callbacks that the hook sets off come after the one
        // that caused them.
        journal.push_back(gameObject().name + "." + what);
        // Calling an empty std::function throws, hence the test.
        if (hook) hook(*this);
    }
};

// Inherits the recorder's Update and LateUpdate without overriding them.
class QuietRecorder : public Recorder {};

// Has no Update of its own: the frame loop drops it after one call.
class Still : public Component {};

// An interface some components take on beside Component, as the pointer handlers do.
class Pokeable {
public:
    virtual ~Pokeable() = default;
    int pokes = 0;
};
// Still is the Component side. The Pokeable part is a separate base that can lie at another
// address, so a lookup by interface has to convert the pointer and cannot just reinterpret it.
class Poked : public Still, public Pokeable {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, CallbacksArriveInEngineOrder) {
    GameObject* a = NewGameObject("a");
    a->AddComponent<Recorder>();
    // Both run inside AddComponent because the object is active. Start waits for the first frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    engine.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    journal.clear();
    Destroy(a);
    EXPECT_TRUE(Ref<GameObject>(a)) << "destroy waits for the end of the frame";
    engine.RunFrames(1);
    // The object gets a full last frame of updates before it is taken down.
    EXPECT_EQ(journal, (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, AnUpdateInheritedFromAnOverrideKeepsComingAndStillComponentsDoNotStopIt) {
    NewGameObject("still")->AddComponent<Still>();
    NewGameObject("q")->AddComponent<QuietRecorder>();
    NewGameObject("still2")->AddComponent<Still>();
    // One Still was added before the recorder and one after it. Dropping either from the update
    // pass must not make the pass skip or lose the recorder between them.
    engine.RunFrames(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "q.Update"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "q.LateUpdate"), 3);
}

TEST(AssertTest, AWorldReachedWithoutAnEngineStopsADebugBuildNamingTheLine) {
#ifdef NDEBUG
    // With NDEBUG set the check is not there, so there would be no death to expect.
    GTEST_SKIP() << "release builds check nothing";
#else
    // The statement runs in a child process, so the abort does not end the test program. This test
    // stays off the fixture because that would create an Engine.
    EXPECT_DEATH(World::Current(), "World.cpp:[0-9]+: assertion failed: current");
#endif
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestroy) {
    GameObject* a = NewGameObject("a");
    // Handles to the object, to a component and to its transform are all taken before the destroy,
    // since each must turn empty by itself.
    Ref<GameObject> object = a;
    Ref<Recorder> component = a->AddComponent<Recorder>();
    Ref<Transform> transform = &a->transform();
    Destroy(a);
    engine.RunFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_TRUE(object == nullptr);
    // A new object may reuse the slot; the old handle must not see it.
    Ref<GameObject> fresh = NewGameObject("b");
    EXPECT_FALSE(object);
    EXPECT_TRUE(fresh);
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* a = NewGameObject("a");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    // The first activation brings Awake and OnEnable. The second, two lines on, brings OnEnable
    // alone, since Awake comes once in a component's life.
    a->SetActive(true);
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeParentFirst) {
    GameObject* parent = NewGameObject("p");
    GameObject* child = NewGameObject("c", &parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is left alone when the parent goes off. That is why the child comes
    // back with the parent without being activated itself.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryMoveOfTheTree) {
    GameObject* hidden = NewGameObject("hidden");
    hidden->SetActive(false);
    GameObject* shown = NewGameObject("shown");
    GameObject* child = NewGameObject("child", &hidden->transform());
    GameObject* grandchild = NewGameObject("grandchild", &child->transform());
    EXPECT_FALSE(grandchild->activeInHierarchy()) << "made under an inactive parent";
    // Only the child is moved, yet the grandchild's state must follow, so a change has to reach
    // the whole subtree.
    child->transform().SetParent(&shown->transform());
    EXPECT_TRUE(grandchild->activeInHierarchy()) << "moved under an active one";
    shown->SetActive(false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(grandchild->activeInHierarchy()) << "moved to the top";

    // Objects built inside a construction within another wake only when the outer one ends.
    World& world = engine.world();
    world.BeginConstruction();
    GameObject* outer = NewGameObject("outer");
    world.BeginConstruction();
    GameObject* inner = NewGameObject("inner", &outer->transform());
    GameObject* beside = NewGameObject("beside", &child->transform());
    // Ends the inner construction only. The object named inner has a parent that is still being
    // built, so it stays asleep until the outer call ends.
    world.EndConstruction();
    EXPECT_FALSE(inner->activeInHierarchy());
    EXPECT_TRUE(beside->activeInHierarchy()) << "its parent was finished";
    world.EndConstruction();
    EXPECT_TRUE(inner->activeInHierarchy());
}

TEST_F(LifecycleTest, ObjectDeactivatedInsideItsOwnOnEnableEndsDisabled) {
    GameObject* a = NewGameObject("a");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    // Set while the object is inactive, so the hook is in place for the very first OnEnable.
    r->onEnable = [](Recorder& self) { self.gameObject().SetActive(false); };
    a->SetActive(true);
    // The deactivation happens while OnEnable is still running and is carried out with an
    // OnDisable of its own, so the two calls stay paired.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
    engine.RunFrames(1);
    EXPECT_EQ(journal.size(), 3u) << "no Start or Update while inactive";
}

TEST_F(LifecycleTest, ChildDeactivatedBySiblingBeforeItsTurn) {
    GameObject* parent = NewGameObject("p");
    GameObject* first = NewGameObject("first", &parent->transform());
    GameObject* second = NewGameObject("second", &parent->transform());
    parent->SetActive(false);
    // Activating the parent reaches first before second. This hook switches second off in between,
    // so second must be checked again at its turn and gets not even an Awake.
    first->AddComponent<Recorder>()->onEnable = [second](Recorder&) { second->SetActive(false); };
    second->AddComponent<Recorder>();
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"first.Awake", "first.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyFromUpdateAndCreateFromUpdate) {
    GameObject* a = NewGameObject("a");
    GameObject* b = NewGameObject("b");
    auto* r = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    engine.RunFrames(1);
    journal.clear();
    // a was created before b, so this runs ahead of b's Update in the same pass: b is already
    // marked for destruction when its turn comes. The new object wakes at once inside
    // AddComponent, which puts its two entries before b.Update.
    r->onUpdate = [b](Recorder& self) {
        Destroy(b);
        NewGameObject("late")->AddComponent<Recorder>();
        self.onUpdate = nullptr;
    };
    engine.RunFrames(1);
    // b still updates in the frame it was destroyed; late starts in the next frame.
    EXPECT_EQ(journal, (Journal{"a.Update", "late.Awake", "late.OnEnable", "b.Update", "a.LateUpdate",
                                "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

// Three started recorders a, b and c; `before` runs between frames, `during` inside the Update of
// `caller`. The passes call the started, active and enabled ones in creation order, as they are when their
// turn comes.
TEST_F(LifecycleTest, PassesFollowActivationsMadeDuringThem) {
    using Objects = std::vector<GameObject*>;
    struct Case {
        const char* what;
        std::function<void(Objects&)> before;
        // Index into the objects: 0 is a, 1 is b, 2 is c.
        int caller;
        std::function<void(Objects&)> during;
        Journal frame;
    };
    // The index is captured by value because the returned function is called after this one has
    // ended.
    const auto off = [](int i) { return [i](Objects& o) { o[i]->SetActive(false); }; };
    // Whether a component brought back still gets its Update depends on whether its turn has
    // passed. When c enables b, b's turn is over: it gets OnEnable and no Update in that frame,
    // but it does get LateUpdate, which is a later pass of its own.
    const Case cases[] = {
        {"an earlier one brings b back", off(1), 0, [](Objects& o) { o[1]->SetActive(true); },
         {"a.Update", "b.OnEnable", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
        {"a later one brings b back", off(1), 2, [](Objects& o) { o[1]->SetActive(true); },
         {"a.Update", "c.Update", "b.OnEnable", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
        {"b off and on in one Update", [](Objects&) {}, 0,
         [](Objects& o) {
             // Both switches happen before b's turn, so b still gets exactly one Update in this
             // frame.
             o[1]->SetActive(false);
             o[1]->SetActive(true);
         },
         {"a.Update", "b.OnDisable", "b.OnEnable", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
          "c.LateUpdate"}},
        {"an earlier one turns b off", [](Objects&) {}, 0, [](Objects& o) { o[1]->GetComponent<Recorder>()->SetEnabled(false); },
         {"a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"a and c come back in the other order",
         [](Objects& o) {
             o[0]->SetActive(false);
             o[2]->SetActive(false);
         },
         1,
         [](Objects& o) {
             // Called from b's Update. c's turn is still to come, so it updates; a's has passed,
             // so it gets only LateUpdate. There a comes first again, so the order of enabling did
             // not change the order of the pass.
             o[2]->SetActive(true);
             o[0]->SetActive(true);
         },
         {"b.Update", "c.OnEnable", "a.OnEnable", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
    };
    for (const Case& c : cases) {
        Objects objects;
        for (const char* name : {"a", "b", "c"}) {
            objects.push_back(NewGameObject(name));
            objects.back()->AddComponent<Recorder>();
        }
        // Uses up the Start calls, so the expected lists need none.
        engine.RunFrames(1);
        c.before(objects);
        // Lets a frame pass in the prepared state before the hook is set, so the change under test
        // meets a pass in which that state is already settled.
        engine.RunFrames(1);
        bool done = false;
        objects[c.caller]->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
            // std::exchange returns the old value, so `during` runs on the first Update only. The
            // caller updates once more in the frame that destroys it, and the change must not be
            // repeated there.
            if (!std::exchange(done, true)) c.during(objects);
        };
        journal.clear();
        engine.RunFrames(1);
        EXPECT_EQ(journal, c.frame) << c.what;
        // All cases share one World, so objects left over would write into the next case's
        // journal.
        for (GameObject* g : objects) Destroy(g);
        engine.RunFrames(1);
    }
}

// A component destroyed while disabled gets OnDestroy and no call after; one enabled again on an object
// already marked for destruction takes its calls until the end of the frame.
TEST_F(LifecycleTest, DestroyedWhileDisabledLeavesThePasses) {
    struct Case {
        const char* what;
        bool enableAgain;
        Journal frames;  // the frame of the destroy and the next
    };
    const Case cases[] = {
        {"stays disabled", false, {"a.Update", "a.LateUpdate", "b.OnDestroy", "a.Update", "a.LateUpdate"}},
        {"enabled again", true,
         {"b.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy",
          "a.Update", "a.LateUpdate"}},
    };
    for (const Case& c : cases) {
        GameObject* a = NewGameObject("a");
        a->AddComponent<Recorder>();
        GameObject* b = NewGameObject("b");
        auto* r = b->AddComponent<Recorder>();
        engine.RunFrames(1);
        r->SetEnabled(false);
        // b spends a whole frame disabled before the destroy, so the passes have already run
        // without it.
        engine.RunFrames(1);
        journal.clear();
        Destroy(b);
        // Enabling works although b is already marked, and OnEnable arrives at once, before the
        // frame starts.
        if (c.enableAgain) r->SetEnabled(true);
        // The first frame carries out the destroy at its end. The second shows that a goes on
        // alone.
        engine.RunFrames(2);
        EXPECT_EQ(journal, c.frames) << c.what;
        Destroy(a);
        engine.RunFrames(1);
    }
}

TEST_F(LifecycleTest, DisabledComponentKeepsStartUntilEnabled) {
    GameObject* a = NewGameObject("a");
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    engine.RunFrames(1);
    // A frame has run, yet Start is missing: it is kept back, not lost.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    journal.clear();
    r->SetEnabled(true);
    engine.RunFrames(1);
    // The kept Start comes in the first frame after enabling, still ahead of the first Update.
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateRunsAwakeOnceTheCopyIsBuilt) {
    // Builds the object tree on each Instantiate. None of it wakes while this function runs, so
    // components and children can be added in any order.
    Resources::RegisterTemplate("Prefabs/Probe", [](Transform* parent) {
        GameObject* root = NewGameObject("probe", parent);
        auto* r = root->AddComponent<Recorder>();
        NewGameObject("part", &root->transform())->AddComponent<Recorder>();
        // A field set after AddComponent is seen by Awake: the copy wakes only when complete.
        r->onAwake = [](Recorder& self) { journal.push_back("child count " + std::to_string(self.transform().childCount())); };
        return root;
    });
    Ref<GameObject> copy = Resources::Instantiate("Prefabs/Probe");
    ASSERT_TRUE(copy);
    // The count of 1 shows that the part was already attached when the root woke. The root gets
    // both of its callbacks before the part gets its first.
    EXPECT_EQ(journal, (Journal{"probe.Awake", "child count 1", "probe.OnEnable", "part.Awake", "part.OnEnable"}));
    // A path that was never registered gives an empty handle.
    EXPECT_FALSE(Resources::Instantiate("Prefabs/Missing"));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndFollowsCreationOrder) {
    GameObject* hidden = NewGameObject("hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    GameObject* first = NewGameObject("first");
    auto* firstRecorder = first->AddComponent<Recorder>();
    NewGameObject("second")->AddComponent<Recorder>();
    // hidden was created first but is inactive, so the search passes over it.
    EXPECT_EQ(FindObjectOfType<Recorder>(), firstRecorder);
    hidden->SetActive(true);
    // Once active again it is found first, so results follow creation and not the latest
    // activation.
    EXPECT_EQ(FindObjectOfType<Recorder>()->gameObject().name, "hidden");
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesWhatWasMadeAndDestroyedSinceTheLastLook) {
    const auto names = [] {
        Journal out;
        for (Recorder* r : FindObjectsOfType<Recorder>()) out.push_back(r->gameObject().name);
        return out;
    };
    GameObject* a = NewGameObject("a");
    a->AddComponent<Recorder>();
    NewGameObject("still")->AddComponent<Still>();
    // This first look matters: a result remembered from it would be out of date after the changes
    // that follow.
    EXPECT_EQ(names(), (Journal{"a"}));
    NewGameObject("b")->AddComponent<Recorder>();
    Destroy(a);
    // Completes the destroy of a. The new object c is made only afterwards, so the second look has
    // to cope with a removal followed by an addition.
    engine.RunFrames(1);
    NewGameObject("c")->AddComponent<Recorder>();
    EXPECT_EQ(names(), (Journal{"b", "c"}));
    EXPECT_EQ(FindObjectsOfType<Still>().size(), 1u);
}

TEST_F(LifecycleTest, ComponentLookupsFindBaseClassesAndInterfacesOnEveryObjectAlike) {
    // The same classes in two orders: what one object taught about a class holds on the other.
    GameObject* a = NewGameObject("a");
    // a gets Still, QuietRecorder, Poked; b gets Poked, then Still.
    a->AddComponent<Still>();
    auto* aRecorder = a->AddComponent<QuietRecorder>();
    auto* aPoked = a->AddComponent<Poked>();
    GameObject* b = NewGameObject("b");
    auto* bPoked = b->AddComponent<Poked>();
    b->AddComponent<Still>();
    EXPECT_EQ(a->GetComponent<Recorder>(), aRecorder) << "a base class";
    // The static_cast moves the pointer to the Pokeable part, so the lookup must return that same
    // part's address.
    EXPECT_EQ(a->GetComponent<Pokeable>(), static_cast<Pokeable*>(aPoked)) << "an interface, across the class tree";
    EXPECT_EQ(b->GetComponent<Pokeable>(), static_cast<Pokeable*>(bPoked));
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    // Poked derives from Still and was added first, so it is found ahead of the plain Still.
    EXPECT_EQ(b->GetComponent<Still>(), bPoked) << "the first that is one, in the order they were added";
    // The plain Still and the Poked one both count.
    EXPECT_EQ(a->GetComponents<Still>().size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<Pokeable>().size(), 1u);

    Journal named;
    World::Current().ForEachObjectOfType<Pokeable>([&](Component& c, Pokeable& p) {
        named.push_back(c.gameObject().name);
        // The callback gets one component in two views, and both must belong to the same object.
        EXPECT_EQ(&p, dynamic_cast<Pokeable*>(&c));
    });
    EXPECT_EQ(named, (Journal{"a", "b"}));

    // Destroys one component, not its object. No frame runs before the next lookup, so the mark
    // alone must hide it.
    Destroy(aPoked);
    EXPECT_EQ(a->GetComponent<Pokeable>(), nullptr) << "one being destroyed is not found";
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    World& world = engine.world();
    world.RegisterScene("One", [](Scene&) { NewGameObject("one")->AddComponent<Recorder>(); });
    world.RegisterScene("Two", [](Scene&) { NewGameObject("two")->AddComponent<Recorder>(); });
    GameObject* keeper = NewGameObject("keeper");
    keeper->AddComponent<Recorder>();
    // Takes the keeper out of what a scene load destroys.
    DontDestroyOnLoad(*keeper);
    world.LoadScene("One");
    engine.RunFrames(1);
    // Drops everything up to and including the first load, so only the change from One to Two is
    // compared.
    journal.clear();
    world.LoadScene("Two");
    engine.RunFrames(1);
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_EQ(world.activeScene().name(), "Two");
    Journal transitions;
    // Removes the per-frame entries; "Update" also matches LateUpdate. A keeper that was disabled
    // or destroyed by the load would still show among what is left.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(transitions),
                 [](const std::string& s) { return s.find("Update") == std::string::npos && s.find("Start") == std::string::npos; });
    // The old scene is taken down completely before the new one wakes.
    EXPECT_EQ(transitions, (Journal{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"}));
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNineTenthsUntilAllowed) {
    World& world = engine.world();
    world.RegisterScene("Next", [](Scene&) { NewGameObject("next")->AddComponent<Recorder>(); });
    auto op = world.LoadSceneAsync("Next");
    // Set before the first frame, so the load cannot activate on its own.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0);
    engine.RunFrames(3);
    // However many of the three frames the load needs, it waits at 0.9 and is not done.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr) << "a held scene is built but not awake";
    EXPECT_TRUE(journal.empty());
    op->allowSceneActivation = true;
    engine.RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    // The scene wakes in the frame that lets it go, but gets no Start or Update within that frame.
    EXPECT_EQ(journal, (Journal{"next.Awake", "next.OnEnable"}));
}

// CTest runs each test in its own process, so here the object table does not exist yet when the static
// below is made: at exit the static dies first... or last, and must find the table either way.
TEST(ObjectTableTest, ObjectsHeldByStaticsDieCleanlyAtExit) {
    // The block runs in a child process whose std::exit destroys the statics for real, and exit
    // code 0 means that it went through without a crash. Statics are destroyed in the reverse
    // order of their construction, and the vector is constructed before the Recorder it receives,
    // so the Recorder can outlive anything first set up while it was being made.
    EXPECT_EXIT(
        {
            static std::vector<std::unique_ptr<Recorder>> heldByAStatic;
            heldByAStatic.push_back(std::make_unique<Recorder>());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
