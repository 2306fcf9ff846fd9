// The event bus and the single-instance accessor: call order, posts over a snapshot, removal, failures,
// and which copy of a manager survives a scene change.
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/LevelController.h"
#include "core/ListenerTable.h"
#include "core/ObjectPools.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace EventFramework;
using namespace engine;

namespace {

using Journal = std::vector<std::string>;
// Listeners write their object's name here when called, so comparing the list with an expected one
// checks who was called, how often and in what order. The bus cases register listeners with a
// dispatcher, post events and read the list; the singleton cases load scenes through the engine
// and check which component Instance returns. The list is shared by the whole file: each fixture
// empties it in SetUp, and the Post helper does so again before posting. A case that calls
// PostEvent directly adds to what is already there.
Journal journal;

// Writes its object's name when it hears an event; `onHear` lets a case act from inside a post.
class Listener : public Component {
public:
    std::function<void(const EventParam&)> onHear;
    // Built once and kept, as every component of the game keeps its callbacks.
    EventCallback AcHear{this, &Listener::Hear};
    // A second member on the same object, so the cases can tell a match by object alone from a
    // match by object and member. It takes no payload, which the callback type allows too.
    EventCallback AcHearAgain{this, &Listener::HearAgain};

    void Hear(const EventParam& param) {
        // Written before onHear runs, so a listener that posts again comes before the ones it sets
        // off, and one that throws is still listed.
        journal.push_back(gameObject().name);
        // Calling an empty std::function throws, and most cases leave this one unset.
        if (onHear) onHear(param);
    }
    void HearAgain() { journal.push_back(gameObject().name + ".again"); }
};

class EventBusTest : public GameTest {
protected:
    void SetUp() override { journal.clear(); }

    Listener& Make(const std::string& name) { return *NewGameObject(name)->AddComponent<Listener>(); }
    void Register(Listener& listener, EventID id = EventID::OnEndTurn) {
        bus.RegisterListener(id, listener.AcHear);
    }
    // Returns a copy with the calls of this one post, nested ones included, as the list is emptied
    // first.
    Journal Post(EventID id = EventID::OnEndTurn) {
        journal.clear();
        bus.PostEvent(id);
        return journal;
    }

    Engine engine;
    // Needs the engine, so it stays declared after it: members are initialised in declaration
    // order.
    EventDispatcher& bus = *NewGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
};

}  // namespace

TEST_F(EventBusTest, ListenersRunInRegistrationOrder) {
    Listener& map = Make("MapLevel");
    Listener& level = Make("GameLevel");
    Listener& tile = Make("Tile");
    Register(map);
    Register(level);
    Register(tile);
    EXPECT_EQ(Post(), (Journal{"MapLevel", "GameLevel", "Tile"}));
}

TEST_F(EventBusTest, DoubleRegistrationIsCalledTwiceUntilOneRemoval) {
    Listener& a = Make("a");
    Register(a);
    Register(a);
    // The bus does not filter duplicates; each registration is one call, and each removal takes
    // away one.
    EXPECT_EQ(Post(), (Journal{"a", "a"}));
    bus.RemoveListener(EventID::OnEndTurn, a.AcHear);
    EXPECT_EQ(Post(), (Journal{"a"}));
}

TEST_F(EventBusTest, RemovalTakesTheLastEqualRegistration) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Register(a);
    Register(b);
    Register(a);
    bus.RemoveListener(EventID::OnEndTurn, a.AcHear);
    // From a, b, a the last a goes, leaving a, b. Removing the first one would leave b, a.
    EXPECT_EQ(Post(), (Journal{"a", "b"}));
}

TEST_F(EventBusTest, CallbacksMatchByTargetAndMember) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    bus.RegisterListener(EventID::OnEndTurn, a.AcHear);
    bus.RegisterListener(EventID::OnEndTurn, a.AcHearAgain);
    bus.RegisterListener(EventID::OnEndTurn, b.AcHear);
    // Built afresh, it still names a's Hear; neither a's other member nor b's Hear matches it.
    bus.RemoveListener(EventID::OnEndTurn, EventCallback(&a, &Listener::Hear));
    EXPECT_EQ(Post(), (Journal{"a.again", "b"}));
    // Removing what is not registered, or from an event nobody registered for, is silent.
    bus.RemoveListener(EventID::OnEndTurn, EventCallback(&a, &Listener::Hear));
    bus.RemoveListener(EventID::OnComplete, b.AcHear);
    // Trying to remove from an unknown event must not create an empty entry for it.
    EXPECT_FALSE(bus._listeners.contains(EventID::OnComplete));
}

TEST_F(EventBusTest, ListenerRemovedDuringAPostIsStillCalledByThatPost) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Register(a);
    Register(b);
    // Both removals happen while the post is under way. The post walks a copy of the list, so b is
    // still called this time, and the next post finds nobody.
    a.onHear = [&](const EventParam&) {
        bus.RemoveListener(EventID::OnEndTurn, a.AcHear);  // itself
        bus.RemoveListener(EventID::OnEndTurn, b.AcHear);  // one later in the list
    };
    EXPECT_EQ(Post(), (Journal{"a", "b"}));
    EXPECT_EQ(Post(), Journal{});
}

TEST_F(EventBusTest, ListenerAddedDuringAPostIsFirstCalledByTheNext) {
    Listener& a = Make("a");
    Listener& late = Make("late");
    Register(a);
    a.onHear = [&](const EventParam&) {
        Register(late);
        // Without this the second post would register late once more. It has to be the last
        // statement, as it destroys the very lambda that is running.
        a.onHear = nullptr;
    };
    EXPECT_EQ(Post(), (Journal{"a"}));
    EXPECT_EQ(Post(), (Journal{"a", "late"}));
}

TEST_F(EventBusTest, NestedPostRunsToCompletionBeforeTheOuterGoesOn) {
    Listener& player = Make("Player");
    Listener& map = Make("MapLevel");
    Listener& level = Make("GameLevel");
    Register(player, EventID::OnEndTurn);
    Register(map, EventID::OnEndMovingMap);
    Register(level, EventID::OnEndTurn);
    // Player is first on OnEndTurn and posts from inside its call. MapLevel therefore hears the
    // inner event before GameLevel gets its turn with the outer one.
    player.onHear = [&](const EventParam&) { bus.PostEvent(EventID::OnEndMovingMap); };
    EXPECT_EQ(Post(), (Journal{"Player", "MapLevel", "GameLevel"}));
}

TEST_F(EventBusTest, AnEmptiedEntryStaysUntilTheNextPostRemovesIt) {
    Listener& a = Make("a");
    Register(a);
    bus.RemoveListener(EventID::OnEndTurn, a.AcHear);
    // An ASSERT, because at() below throws when the entry is not there.
    ASSERT_TRUE(bus._listeners.contains(EventID::OnEndTurn));
    EXPECT_TRUE(bus._listeners.at(EventID::OnEndTurn).empty());
    EXPECT_EQ(Post(), Journal{});
    EXPECT_FALSE(bus._listeners.contains(EventID::OnEndTurn));
    EXPECT_EQ(Post(EventID::OnGameOver), Journal{}) << "an event nobody registered for is silent";
}

TEST_F(EventBusTest, AThrowingCallbackEndsThePostAndReachesThePoster) {
    Listener& a = Make("a");
    Listener& thrower = Make("thrower");
    Listener& c = Make("c");
    Register(a);
    Register(thrower);
    Register(c);
    thrower.onHear = [](const EventParam&) { throw std::runtime_error("listener fault"); };
    EXPECT_THROW(bus.PostEvent(EventID::OnEndTurn), std::runtime_error);
    // The thrower is listed because it writes its name before it throws; c comes after it and is
    // not reached.
    EXPECT_EQ(journal, (Journal{"a", "thrower"}));
    thrower.onHear = nullptr;
    EXPECT_EQ(Post(), (Journal{"a", "thrower", "c"})) << "the list is untouched by the failure";
}

TEST_F(EventBusTest, PayloadsArriveAsPostedAndAWrongReadIsAFault) {
    Listener& a = Make("a");
    Register(a, EventID::OnCollisionPlatform);
    Register(a, EventID::OnAddScore);
    Register(a, EventID::OnSkillBoomb);
    Register(a, EventID::OnMovingMap_Up);
    std::vector<EventParam> heard;
    // Keeps copies of the payloads, so they can still be read after the posts have ended and after
    // an object has been destroyed.
    a.onHear = [&](const EventParam& p) { heard.push_back(p); };
    auto icon = Sprite::FromPixels("icon", 1, 1, {0xFFFFFFFF});
    GameObject* blast = NewGameObject("blast");
    bus.PostEvent(EventID::OnCollisionPlatform, 1.25f);
    bus.PostEvent(EventID::OnAddScore, 1);
    bus.PostEvent(EventID::OnSkillBoomb, icon);
    bus.PostEvent(EventID::OnMovingMap_Up, blast);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].AsFloat(), 1.25f);
    EXPECT_EQ(heard[1].AsInt(), 1);
    EXPECT_EQ(heard[2].AsObject<Sprite>(), icon.get());
    EXPECT_EQ(heard[3].AsObject<GameObject>(), blast);
    EXPECT_EQ(heard[3].AsObject<Sprite>(), nullptr) << "an object of another type reads as none";
    // Reading a number as the wrong kind throws, while asking for an object of the wrong type, as
    // above, gives null.
    EXPECT_THROW(heard[0].AsInt(), std::bad_variant_access);
    Destroy(blast);
    // Destroy takes effect as the frame runs, so the check for null has to wait for it.
    engine.RunFrames(1);
    EXPECT_EQ(heard[3].AsObject(), nullptr) << "a destroyed object reads as none";
}

TEST_F(EventBusTest, ADestroyedListenerThatNeverRemovedItselfIsSkippedWithAWarning) {
    Listener& a = Make("a");
    Listener& gone = Make("gone");
    Register(a);
    Register(gone);
    // The listener goes without calling RemoveListener, so its registration is still in the list
    // when the post comes.
    Destroy(&gone.gameObject());
    engine.RunFrames(1);
    // Started only now, so the single line counted below comes from the post.
    LogCapture log;
    EXPECT_EQ(Post(), (Journal{"a"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("OnEndTurn"), std::string::npos) << log.lines[0];
}

TEST_F(EventBusTest, TheObserverSeesEveryPostInOrderIncludingNested) {
    Listener& a = Make("a");
    Register(a, EventID::OnEndTurn);
    a.onHear = [&](const EventParam&) { bus.PostEvent(EventID::OnAddScore, 1); };
    std::vector<std::string> seen;
    // OnAddScore has no listener here and is still seen, so the observer is told of posts that
    // nobody hears. The outer event comes first, so it is told before the listeners run.
    bus.postObserver = [&](EventID id, const EventParam&) { seen.emplace_back(EventName(id)); };
    bus.PostEvent(EventID::OnEndTurn);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnEndTurn", "OnAddScore"}));
}

TEST_F(EventBusTest, ExtensionForwardsToTheDispatcher) {
    Listener& a = Make("a");
    EventDispatcherExtension::RegisterListener(&a, EventID::OnComplete, a.AcHear);
    EventDispatcherExtension::PostEvent(&a, EventID::OnComplete);
    EXPECT_EQ(journal, (Journal{"a"}));
    EventDispatcherExtension::RemoveListener(&a, EventID::OnComplete, a.AcHear);
    EXPECT_EQ(Post(EventID::OnComplete), Journal{});
    EXPECT_TRUE(EventDispatcher::HasInstance());
}

TEST_F(EventBusTest, AListenerTableRegistersItsCallbacksOnceAndRemovesExactlyThem) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Register(b, EventID::OnComplete);
    // The table is given the addresses of the callbacks, so the component that holds them has to
    // live as long as the table is used.
    EventFramework::ListenerTable table{{EventID::OnEndTurn, &a.AcHear}, {EventID::OnComplete, &a.AcHear}};
    table.Register();
    table.Register();
    EXPECT_EQ(Post(EventID::OnEndTurn), (Journal{"a"})) << "a second Register adds nothing";
    // Takes out a's callbacks for both events, though OnComplete also has b's, which must stay.
    table.Remove();
    EXPECT_EQ(Post(EventID::OnEndTurn), Journal{});
    EXPECT_EQ(Post(EventID::OnComplete), (Journal{"b"})) << "another component's callback stays";
    table.Remove();
    table.Register();
    // b comes first because its registration was never touched, while a joined the end of the list
    // again. The second Remove before it changed nothing.
    EXPECT_EQ(Post(EventID::OnComplete), (Journal{"b", "a"})) << "registered again after a removal";
}

TEST(EventBusShutdownTest, RemovalWithoutADispatcherDoesNothing) {
    Engine engine;
    Listener& a = *NewGameObject("a")->AddComponent<Listener>();
    // No dispatcher has been created in this test, and asking whether there is one must not create
    // it.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    LogCapture log;
    EventDispatcherExtension::RemoveListener(&a, EventID::OnEndTurn, a.AcHear);
    EXPECT_TRUE(log.lines.empty()) << "components die in any order at shutdown";
}

// ---- Singleton ----

namespace {

// Asks for the dispatcher from its Awake, before anything else of its scene has woken.
class EarlyAsker : public Component {
public:
    EventDispatcher* found = nullptr;

protected:
    // Runs while the dispatcher of the same scene exists but has not had its own Awake, which is
    // the order the last case needs.
    void Awake() override { found = EventDispatcher::Instance(); }
};

class SingletonTest : public GameTest {
protected:
    void SetUp() override { journal.clear(); }  // the bus tests before may have written to it
    // Loads `name` the way the game does and lets the switch happen.
    void Load(const std::string& name) {
        engine.world().LoadScene(name);
        // LoadScene only asks for the change; the switch itself happens in the frame that follows.
        engine.RunFrames(1);
    }
    Engine engine;
};

}  // namespace

TEST_F(SingletonTest, InstanceIsEmptyUntilAnActiveComponentExists) {
    EXPECT_EQ(tarrow::ObjectPools::Instance(), nullptr);
    GameObject* object = NewGameObject("ObjectPools");
    object->SetActive(false);
    auto* pools = object->AddComponent<tarrow::ObjectPools>(std::vector<tarrow::PoolSlot>{});
    // The null found here must not be cached, or the object would stay unfound after it is
    // switched on below.
    EXPECT_EQ(tarrow::ObjectPools::Instance(), nullptr) << "only active components are found";
    object->SetActive(true);
    EXPECT_EQ(tarrow::ObjectPools::Instance(), pools) << "an empty answer is not remembered";
}

TEST_F(SingletonTest, AfterASceneChangeInstanceIsTheNewScenesComponent) {
    for (const char* name : {"SceneA", "SceneB"})
        engine.world().RegisterScene(name, [](Scene&) {
            NewGameObject("ObjectPools")->AddComponent<tarrow::ObjectPools>(std::vector<tarrow::PoolSlot>{});
        });
    Load("SceneA");
    // A Ref turns empty when its object is destroyed, so it can be tested after the change of
    // scene, where a plain pointer would dangle.
    Ref<tarrow::ObjectPools> first = tarrow::ObjectPools::Instance();
    ASSERT_TRUE(first);
    Load("SceneB");
    tarrow::ObjectPools* second = tarrow::ObjectPools::Instance();
    EXPECT_FALSE(first);
    ASSERT_NE(second, nullptr);
    // Checks the scene by name, as a pointer that merely differs would not prove which scene it
    // belongs to.
    EXPECT_EQ(second->gameObject().scene()->name(), "SceneB");
}

TEST_F(SingletonTest, ALaterCopyOfAPersistentManagerDestroysItselfAndTheFirstKeepsItsState) {
    // Both scenes build their own dispatcher and controller, so loading the second one brings in a
    // copy of each while the first pair is still alive.
    for (const char* name : {"SceneMenu", "ScenePlay"})
        engine.world().RegisterScene(name, [](Scene&) {
            NewGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
            NewGameObject("LevelController")->AddComponent<tarrow::LevelController>();
        });
    Load("SceneMenu");
    Ref<EventDispatcher> bus = EventDispatcher::Instance();
    Ref<tarrow::LevelController> controller = tarrow::LevelController::Instance();
    ASSERT_TRUE(bus && controller);
    // A mark on the first controller: reading 3 after the change shows that its state came
    // through.
    controller->numberShowRate = 3;
    GameObject* keeper = NewGameObject("keeper");
    // The listener has to outlive the first scene as well, or the post at the end would find it
    // destroyed and prove nothing about the table.
    DontDestroyOnLoad(*keeper);
    Listener& listener = *keeper->AddComponent<Listener>();
    bus->RegisterListener(EventID::OnComplete, listener.AcHear);

    Load("ScenePlay");
    // One more frame, so that the copies that destroyed themselves are gone before they are
    // counted.
    engine.RunFrames(1);
    EXPECT_EQ(EventDispatcher::Instance(), bus.get());
    EXPECT_EQ(tarrow::LevelController::Instance(), controller.get());
    EXPECT_EQ(FindObjectsOfType<EventDispatcher>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<tarrow::LevelController>().size(), 1u);
    EXPECT_EQ(controller->numberShowRate, 3);
    bus->PostEvent(EventID::OnComplete);
    EXPECT_EQ(journal, (Journal{"keeper"})) << "the table outlives the scene";
}

TEST_F(SingletonTest, APersistentManagerFoundBeforeItsAwakeStillKeepsItself) {
    engine.world().RegisterScene("SceneMenu", [](Scene&) {
        // Created before the dispatcher, so it wakes first and its request makes the dispatcher
        // the known instance early. When the dispatcher then wakes, it finds an instance already
        // set and has to see that this is itself, not an earlier copy, before destroying anything.
        NewGameObject("Asker")->AddComponent<EarlyAsker>();
        NewGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
    });
    Load("SceneMenu");
    // Had the dispatcher destroyed itself in Awake, it would be gone after this frame and the
    // checks below would fail.
    engine.RunFrames(1);
    auto* asker = FindObjectOfType<EarlyAsker>();
    ASSERT_NE(asker, nullptr);
    ASSERT_NE(asker->found, nullptr);
    EXPECT_EQ(EventDispatcher::Instance(), asker->found);
    // Being known early must not make it skip the move to the persistent scene, which is what
    // carries it over a change of scene.
    EXPECT_EQ(asker->found->gameObject().scene(), &engine.world().persistentScene());
}
