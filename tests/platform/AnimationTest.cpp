// Animator states, triggers, events and tweens; skeleton tracks, queues, notifications, skins and setup pose.
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Something drawn in colour, standing in for a sprite or an image.
class Tint : public Component {
public:
    // Read and written through Target() alone when an animator drives it, so a test can set up a
    // plain value and check exactly what the tween left there.
    Color color = Color::White();
    ColorTarget Target() {
        // Both closures hold a raw this, so a Ref to the same component travels with them: it
        // tells the holder whether the component still exists before either closure is used.
        return {Ref<Component>(this), [this] { return color; }, [this](Color c) { color = c; }};
    }
};

// Owns the handlers a test registers.
class Listener : public Component {};

// Takes events before motions because many clips here have events and no motions.
AnimationClip Clip(std::string name, float duration, std::vector<AnimationEvent> events = {},
                   std::vector<PartMotion> motions = {}) {
    // The clip itself stores motions before events, the reverse of this helper's parameters, so
    // the two moves must stay swapped.
    return {std::move(name), duration, std::move(motions), std::move(events)};
}

// Captures warnings so a test can see that a mistake was reported.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level is ignored, so a line of whatever level counts as a warning here. Lines logged
        // before SetUp, such as those from a derived fixture's constructor, are not captured.
        previousSink =
            Log::SetSink([this](Log::Level, std::string_view line) { warnings.emplace_back(line); });
    }
    // The sink is static and its lambda holds this fixture's address, so the old one has to go
    // back before the fixture is destroyed.
    void TearDown() override { Log::SetSink(previousSink); }

    // Puts the listener on the animator's own object and overwrites the member, so after a second
    // call Record registers with the newest object. Destroying the animator's object also destroys
    // the listener that owns its handlers.
    Animator* MakeAnimator(std::shared_ptr<AnimatorController> controller,
                           const std::string& name = "panel") {
        GameObject* object = NewGameObject(name);
        listener = object->AddComponent<Listener>();
        Animator* animator = object->AddComponent<Animator>();
        animator->controller = std::move(controller);
        return animator;
    }
    // Dereferences listener, so MakeAnimator must have run first. The event name is copied into
    // the handler, which adds it to the journal once per firing; the journal's order is therefore
    // the firing order.
    void Record(Animator* animator, const std::string& event) {
        animator->AddEventHandler(event, *listener, [this, event] { journal.push_back(event); });
    }

    // Declared before the other members and so built first. A derived fixture can create objects
    // in its constructor body because the engine is complete by then.
    Engine engine;
    Journal journal;
    Journal warnings;
    // Null until MakeAnimator or the SkeletonTest constructor sets it. It is a plain pointer and
    // owns nothing.
    Listener* listener = nullptr;
    Log::Sink previousSink;
};

// Idle comes first and is therefore the state an animator starts in. Show and Hide are played once
// and have no exit at their end, so an animator stays in them until a trigger or Play moves it.
std::shared_ptr<AnimatorController> ShowHideController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Idle", Clip("idle", 1), true});
    controller->AddState({"Show", Clip("show", 1, {{0.5f, "ShowAudio"}})});
    controller->AddState({"Hide", Clip("hide", 1)});
    // With an empty source name the transition is not tied to one state: TriggerShow works from
    // Idle although Idle is not named here. TriggerHide below does name its source and waits for
    // Show.
    controller->AddTransition({"", "Show", "TriggerShow"});
    controller->AddTransition({"Show", "Hide", "TriggerHide"});
    return controller;
}

}  // namespace

// At 60 frames a second, the frame that takes the trigger already plays Show: 1 + 20 frames are
// 0.35 s, before the event at 0.5 s, and 15 more make 0.6 s, after it.
TEST_F(AnimationTest, TriggerMovesTheStateWhichFiresItsEventOnceAtItsTime) {
    Animator* animator = MakeAnimator(ShowHideController());
    Record(animator, "ShowAudio");
    engine.RunFrames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->SetTrigger("TriggerShow");
    engine.RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Show") << "a trigger moves the state in the frame it is set";
    engine.RunFrames(20);  // 0.35 s into Show
    EXPECT_TRUE(journal.empty());
    engine.RunFrames(15);  // 0.6 s
    EXPECT_EQ(journal, Journal{"ShowAudio"});
    engine.RunFrames(120);
    EXPECT_EQ(journal, Journal{"ShowAudio"}) << "a state played once fires its events once";
    // 156 frames are 2.6 s of a 1 s clip. The time runs on past 1 instead of stopping at the end,
    // which is how a finished state can be told from one still playing.
    EXPECT_GT(animator->normalizedTime(), 1.f);
}

TEST_F(AnimationTest, ATriggerWaitsUntilTheStateCanTakeItOrItIsReset) {
    Animator* animator = MakeAnimator(ShowHideController());
    engine.RunFrames(1);
    animator->SetTrigger("TriggerHide");  // only Show leads to Hide
    engine.RunFrames(5);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // Play enters Show without a trigger. The waiting TriggerHide then finds its source state and
    // is taken in the very next frame, so Show is already left when the test looks.
    animator->Play("Show");
    engine.RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Hide") << "the trigger stayed set until a transition took it";

    // Here Show is entered from Hide, and the trigger is set and withdrawn before a frame can take
    // it. 30 frames of the 1 s clip then stand at 0.5.
    animator->Play("Show");
    animator->SetTrigger("TriggerShow");
    animator->ResetTrigger("TriggerShow");
    engine.RunFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Show");
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.02f) << "a reset trigger does not restart the state";
}

TEST_F(AnimationTest, ExitAtTheStateEndCarriesTheTimeLeftOver) {
    // The event sits exactly on the clip's end, the place where leaving the state early could lose
    // it.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Pop", Clip("pop", 0.5f, {{0.5f, "EndPop"}})});
    controller->AddState({"Idle", Clip("idle", 1, {{0, "IdleBegins"}}), true});
    // An empty trigger name makes this an exit taken by itself when Pop reaches its end.
    controller->AddTransition({"Pop", "Idle", ""});
    Animator* animator = MakeAnimator(controller);
    Record(animator, "EndPop");
    Record(animator, "IdleBegins");

    engine.RunFrames(29);
    EXPECT_EQ(animator->currentStateName(), "Pop");
    engine.RunFrames(2);  // 31 frames: 0.5 s of Pop and about one frame of Idle
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(journal, (Journal{"EndPop", "IdleBegins"})) << "the end event fires before the exit";
    EXPECT_NEAR(animator->normalizedTime(), 1.f / 60.f, 0.005f);
    // Idle now stands at 61/60 s, just past one full pass, so its event at time 0 has fired for
    // the second pass and not yet for a third.
    engine.RunFrames(60);
    EXPECT_EQ(journal, (Journal{"EndPop", "IdleBegins", "IdleBegins"}))
        << "a looping state fires at each pass";
}

TEST_F(AnimationTest, TweensStandHalfwayAtHalfTime) {
    // An empty part name means the animator's own object, while "Arm" below names a child. Each
    // key is a time and a value; curves left out, such as the arm's offset, leave that property
    // alone.
    PartMotion body{.part = "",
                    .offset = {{{0, {0, 0}}, {1, {0, 2}}}},
                    .angle = {{{0, 0}, {1, 90}}},
                    .scale = {{{0, {1, 1, 1}}, {1, {3, 3, 1}}}},
                    .alpha = {{{0, 1}, {1, 0}}}};
    PartMotion arm{.part = "Arm", .color = {{{0, Color::White()}, {1, Color::Black()}}}};
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Grow", Clip("grow", 1, {}, {body, arm})});

    GameObject* object = NewGameObject("panel");
    // Placed before the first frame so the tween has a start other than zero. Halfway through, the
    // offset is 1 of 2, so y reads 5 + 1 = 6 and x stays 5; an offset written as a position would
    // give y = 1.
    object->transform().SetPosition({5, 5});
    Tint* bodyTint = object->AddComponent<Tint>();
    Tint* armTint = NewGameObject("Arm", &object->transform())->AddComponent<Tint>();
    Animator* animator = object->AddComponent<Animator>();
    // Colours go through bound targets, one per part name, since the animator does not know Tint.
    // Position, angle and scale need no binding because they are on the Transform.
    animator->BindColor("", bodyTint->Target());
    animator->BindColor("Arm", armTint->Target());
    animator->controller = controller;

    engine.RunFrames(30);
    Transform& t = object->transform();
    EXPECT_NEAR(t.position().x, 5, 1e-4f);
    EXPECT_NEAR(t.position().y, 6, 1e-3f) << "the offset is added to where the object was placed";
    EXPECT_NEAR(t.localAngle(), 45, 0.05f);
    EXPECT_NEAR(t.localScale().x, 2, 1e-3f);
    EXPECT_NEAR(bodyTint->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(bodyTint->color.r, 1, 1e-6f) << "an alpha tween leaves the colour alone";
    EXPECT_NEAR(armTint->color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(armTint->color.a, 1, 1e-6f);
}

TEST_F(AnimationTest, AnimatorTimeFollowsTheTimeScaleUnlessUnscaled) {
    struct Case {
        float timeScale;
        AnimatorUpdateMode mode;
        int frames;
        const char* state;
    };
    // Played time is frames / 60 times the scale, or frames / 60 when unscaled, against a 1 s
    // clip. At scale 5, 11 frames give 0.92 s (still Pop) and 13 give 1.08 s (Done), but 13
    // unscaled frames give just 0.22 s. At scale 0 normal time stands still however many frames
    // run.
    const Case cases[] = {
        {1, AnimatorUpdateMode::Normal, 55, "Pop"},        {1, AnimatorUpdateMode::Normal, 65, "Done"},
        {5, AnimatorUpdateMode::Normal, 11, "Pop"},        {5, AnimatorUpdateMode::Normal, 13, "Done"},
        {5, AnimatorUpdateMode::UnscaledTime, 13, "Pop"},  {0, AnimatorUpdateMode::Normal, 200, "Pop"},
        {0, AnimatorUpdateMode::UnscaledTime, 65, "Done"},
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Pop", Clip("pop", 1)});
    controller->AddState({"Done", Clip("done", 1)});
    controller->AddTransition({"Pop", "Done", ""});
    for (const Case& c : cases) {
        Animator* animator = MakeAnimator(controller);
        animator->updateMode = c.mode;
        Time::timeScale = c.timeScale;
        engine.RunFrames(c.frames);
        EXPECT_EQ(animator->currentStateName(), c.state)
            << "time scale " << c.timeScale << ", unscaled " << (c.mode == AnimatorUpdateMode::UnscaledTime)
            << ", " << c.frames << " frames";
        Destroy(&animator->gameObject());
        // The scale is static, not part of the animator, so it must be put back by hand; the last
        // case would otherwise leave 0 behind.
        Time::timeScale = 1;
        engine.RunFrames(1);
    }
}

// A pooled popup rises and hides itself from its own event; taken again, it rises from its new place.
TEST_F(AnimationTest, ReactivatedAnimatorStartsOverWhereTheObjectNowStands) {
    PartMotion rise{.part = "", .offset = {{{0, {0, 0}}, {0.5f, {0, 1}}}}};
    auto controller = std::make_shared<AnimatorController>();
    // Both events share the time 0.5 s and are taken in the order listed, so the object is already
    // off when AfterHide's turn comes and that event is dropped.
    controller->AddState(
        {"Rise", Clip("rise", 0.5f, {{0.5f, "DeactivateObject"}, {0.5f, "AfterHide"}}, {rise})});
    Animator* animator = MakeAnimator(controller, "popup");
    GameObject& popup = animator->gameObject();
    animator->AddEventHandler("DeactivateObject", *listener, [&popup] { popup.SetActive(false); });
    Record(animator, "AfterHide");

    // 40 frames are 0.67 s, well past the events at 0.5 s. The popup keeps the height it reached,
    // since switching it off does not undo the pose.
    engine.RunFrames(40);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_NEAR(popup.transform().position().y, 1, 1e-4f);
    EXPECT_TRUE(journal.empty()) << "no event fires once a handler has switched the object off";

    // Moved while off, so the restart has to take its base from here and not from the first run.
    // 15 frames are half the rise: y is 0 + 0.5, and x stays at the new 3.
    popup.transform().SetPosition({3, 0});
    popup.SetActive(true);
    engine.RunFrames(15);
    EXPECT_EQ(animator->currentStateName(), "Rise");
    EXPECT_NEAR(popup.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(popup.transform().position().y, 0.5f, 1e-3f);
}

// A curve holds its first value before its first key and its last after the last, blends between keys,
// and where two keys share a time it jumps there to the second one.
TEST(CurveTest, AValueComesFromTheKeysEitherSideOfItsTime) {
    // Two keys at time 3 make a jump. Just before it, at 2.999, the value is still falling from 20
    // to 0 and reads 20 * 0.001 / 2 = 0.01; at 3 it is 100, and at 3.5 halfway to 50, which is 75.
    Curve<float> curve{{{0, 10}, {1, 20}, {3, 0}, {3, 100}, {4, 50}}};
    struct Case {
        float time, value;
    };
    const Case cases[] = {{-1, 10}, {0, 10}, {0.5f, 15}, {1, 20}, {2, 10}, {2.999f, 0.01f},
                          {3, 100}, {3.5f, 75}, {4, 50},  {9, 50}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-3f) << "at " << c.time;
    const Curve<float> held{{{2, 7}}};
    EXPECT_EQ(held.Evaluate(0), 7) << "one key holds its value at every time";
}

// A looping clip's playhead is the remainder of the time played, to the bit, however long it has looped:
// frame after frame, at and either side of each pass end, and far beyond where a double holds the passes.
TEST(AnimationClipTest, ALoopingPlayheadIsTheRemainderOfTheTimePlayed) {
    // Comparing the bits is stricter than comparing floats: a difference in the last digit fails,
    // and so does a zero of the other sign.
    auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    const float inf = std::numeric_limits<float>::infinity();
    // Mixes lengths a float holds exactly, such as 0.5 and 1, with ones it must round, such as 0.1
    // and 1/3, whose multiples drift from the true pass ends.
    for (float duration : {0.1f, 1.f / 3, 0.36f, 0.5f, 0.9f, 1.f, 2.4f, 7.3f}) {
        SCOPED_TRACE(duration);
        AnimationClip clip{.name = "loop", .duration = duration, .motions = {}, .events = {}};
        std::vector<float> times = {3e9f, 1e12f};
        // Adds up the frame time step by step, so the times carry the same kind of rounding a
        // running clip gathers over ten minutes.
        for (float t = 0; t < 600; t += 1.f / 60) times.push_back(t);
        for (int pass = 1; pass <= 2000; ++pass) {
            // The product is itself rounded and may fall on either side of the true end, so the
            // floats directly below and above it are tried too. These are the times where a wrong
            // pass count would show.
            float end = static_cast<float>(pass) * duration;
            times.insert(times.end(), {std::nextafter(end, 0.f), end, std::nextafter(end, inf)});
        }
        int wrong = 0;
        // fmod gives the exact remainder and so serves as the reference. The order of the
        // conditions matters: wrong counts mismatches alone, and after three per duration the rest
        // go unreported to keep the output readable.
        for (float t : times)
            if (t > 0 && bits(clip.LocalTime(t, true)) != bits(std::fmod(t, duration)) && ++wrong <= 3)
                ADD_FAILURE() << "at " << t << ": " << clip.LocalTime(t, true) << " for " << std::fmod(t, duration);
        EXPECT_EQ(clip.LocalTime(2.5f * duration, false), duration) << "played once, it holds at its end";
    }
}

// A coin's resting state holds its scale and moves nothing else: what game code sets in between gives way
// to the held scale at the next frame, while a move made by game code stays.
TEST_F(AnimationTest, AHeldScaleIsSetAgainOverGameCodeWhileItsMovesStay) {
    // One key holds the scale at 1 for the whole clip. The offset curve is left empty, which is
    // what leaves the position to game code.
    PartMotion hold{.part = "", .scale = {{{0, {1, 1, 1}}}}};
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Idle", Clip("idle", 1, {}, {hold}), true});
    Animator* animator = MakeAnimator(controller, "coin");
    Transform& coin = animator->transform();
    // A held scale replaces what it finds: the start value 2 becomes 1, not 2 * 1. Offsets differ,
    // being added to the place where the object stood.
    coin.SetLocalScale({2, 2, 1});
    engine.RunFrames(1);
    EXPECT_EQ(coin.localScale(), (Vector3{1, 1, 1}));
    // Three rounds of 20 frames after the first frame make 61, so the clip also loops once along
    // the way. The coin moves by 1 each round and the moves add up to 1, 2, 3.
    for (int frame = 0; frame < 3; ++frame) {
        coin.SetLocalScale({1.5f, 1, 1});
        coin.SetLocalPosition(coin.localPosition() + Vector3{1, 0, 0});
        engine.RunFrames(20);
        EXPECT_EQ(coin.localScale(), (Vector3{1, 1, 1})) << "pass " << frame;
        EXPECT_FLOAT_EQ(coin.localPosition().x, static_cast<float>(frame + 1));
    }
}

// An event's handler may hand the animator another controller, the old one then held by nothing else: the
// walk through the old state's events goes on safely and the new controller runs, at once when the handler
// plays one of its states (the old state's later events are then not fired), else from its first state
// at the next frame.
TEST_F(AnimationTest, AHandlerMaySwapTheControllerInTheMiddleOfAWalk) {
    for (bool plays : {true, false}) {
        SCOPED_TRACE(plays ? "swapped and played" : "swapped");
        auto first = std::make_shared<AnimatorController>();
        // Two events at the same time, so the second is still to come when the first one's handler
        // swaps the controller.
        first->AddState({"Pop", Clip("pop", 0.5f, {{0.25f, "Swap"}, {0.25f, "AfterSwap"}})});
        first->AddState({"Rest", Clip("rest", 1), true});
        first->AddTransition({"Pop", "Rest", ""});
        auto second = std::make_shared<AnimatorController>();
        second->AddState({"Start", Clip("start", 1), true});
        second->AddState({"Other", Clip("other", 1), true});
        // Moved, not copied, so that the animator is left holding the old controller by itself and
        // the handler's assignment lets go of it during the walk.
        Animator* animator = MakeAnimator(std::move(first));
        // The handler keeps its own share of the second controller, which therefore lives at least
        // until the swap.
        animator->AddEventHandler("Swap", *listener, [animator, second, plays] {
            animator->controller = second;
            if (plays) animator->Play("Other");
        });
        Record(animator, "AfterSwap");
        // 16 frames are 0.27 s. Without Play the animator finishes the old state's events and
        // AfterSwap is recorded; with Play the walk stops and the journal stays empty.
        engine.RunFrames(16);  // past the events at 0.25 s
        EXPECT_EQ(journal, plays ? Journal{} : Journal{"AfterSwap"});
        engine.RunFrames(1);
        EXPECT_EQ(animator->currentStateName(), plays ? "Other" : "Start");
        // A further second goes well beyond 0.5 s, where the old Pop would have left for Rest, so
        // an exit carried over from the old controller would show here.
        engine.RunFrames(60);
        EXPECT_EQ(animator->currentStateName(), plays ? "Other" : "Start");
        Destroy(&animator->gameObject());
        engine.RunFrames(1);
    }
}

TEST_F(AnimationTest, HandlersOfADestroyedOwnerAreNotCalled) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Beat", Clip("beat", 0.1f, {{0.05f, "Beat"}}), true});
    Animator* animator = MakeAnimator(controller);
    GameObject* other = NewGameObject("other");
    // The owner sits on an object of its own, so it can be destroyed while the animator goes on
    // playing.
    Listener* gone = other->AddComponent<Listener>();
    int calls = 0;
    animator->AddEventHandler("Beat", *gone, [&calls] { ++calls; });
    engine.RunFrames(5);
    EXPECT_EQ(calls, 1);
    Destroy(other);
    // Half a second is five more passes of the 0.1 s clip, so a handler still registered would
    // have been called five more times.
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationTest, UnknownAnimatorNamesAreLoggedAndChangeNothing) {
    Animator* animator = MakeAnimator(ShowHideController());
    engine.RunFrames(10);
    float before = animator->normalizedTime();
    animator->Play("Missing");
    animator->SetTrigger("TriggerMissing");
    engine.RunFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_GT(animator->normalizedTime(), before);
    // One line for the unknown state and one for the unknown trigger. The time check above also
    // shows that Idle was neither restarted nor stopped.
    EXPECT_EQ(warnings.size(), 2u);
}

// ---- skeleton -------------------------------------------------------------------------------------------

namespace {

class SkeletonTest : public AnimationTest {
protected:
    // Builds a box with one child part, Lid, and three clips. Just "open" moves the lid, by 1 over
    // 1 s, so the lid's height equals the seconds of "open" played. The two skins give the same
    // part different attachments.
    SkeletonTest() {
        auto data = std::make_shared<SkeletonData>();
        PartMotion lid{.part = "Lid", .offset = {{{0, {0, 0}}, {1, {0, 1}}}}};
        data->AddAnimation(Clip("idle", 1, {{0.25f, "step"}}));
        data->AddAnimation(Clip("wiggle", 0.5f));
        data->AddAnimation(Clip("open", 1, {{0.5f, "show"}}, {lid}));
        data->AddSkin({"red", {{"Lid", "lid_red"}}});
        data->AddSkin({"blue", {{"Lid", "lid_blue"}}});
        GameObject* object = NewGameObject("box");
        lidPart = &NewGameObject("Lid", &object->transform())->transform();
        listener = object->AddComponent<Listener>();
        skeleton = object->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonData(data);
        // Stands where a renderer would be: it records which attachment a part is told to show, so
        // skins can be checked without drawing.
        skeleton->showAttachment = [this](Transform& part, const std::string& attachment) {
            shown.push_back(part.gameObject().name + "=" + attachment);
        };
    }
    // Writes every notification of the state as "kind animation[ event]".
    void RecordAll() {
        // These handlers hear all entries of all tracks, unlike those added to one TrackEntry.
        // Register them before the first SetAnimation, which sends its start notification at once
        // and not at the next frame.
        AnimationState& state = skeleton->state();
        auto note = [this](const char* kind) {
            return [this, kind](TrackEntry& e) {
                journal.push_back(std::string(kind) + " " + e.animation().name);
            };
        };
        state.Start.Add(*listener, note("start"));
        state.End.Add(*listener, note("end"));
        state.Complete.Add(*listener, note("complete"));
        state.Event.Add(*listener, [this](TrackEntry& e, const EventData& data) {
            journal.push_back("event " + e.animation().name + " " + data.name);
        });
    }

    SkeletonAnimation* skeleton = nullptr;
    Transform* lidPart = nullptr;
    Journal shown;
};

}  // namespace

TEST_F(SkeletonTest, QueuedAnimationsPlayInOrderEachAfterThePrevious) {
    RecordAll();
    AnimationState& state = skeleton->state();
    state.SetAnimation(0, "wiggle", false);
    // A delay of 0 queues the clip behind the end of the one before it. It is not started here,
    // which is why the journal below holds a single start.
    state.AddAnimation(0, "open", false, 0);
    state.AddAnimation(0, "idle", true, 0);
    EXPECT_EQ(journal, Journal{"start wiggle"});

    // Passes end at 0.5 s and 1.5 s, so idle has played 0.42 s and is past its step at 0.25 s. At
    // each change the old clip completes, then ends, and then the next one starts.
    engine.RunFrames(115);  // 1.92 s: wiggle 0.5, open 1, then idle
    EXPECT_EQ(journal,
              (Journal{"start wiggle", "complete wiggle", "end wiggle", "start open", "event open show",
                       "complete open", "end open", "start idle", "event idle step"}));
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "idle");
}

TEST_F(SkeletonTest, PositiveDelayCountsFromThePreviousStartZeroFromTheEndOfItsPass) {
    AnimationState& state = skeleton->state();
    state.SetAnimation(0, "idle", true);
    state.AddAnimation(0, "wiggle", false, 0.3f);
    engine.RunFrames(17);  // 0.28 s
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "idle");
    engine.RunFrames(2);
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "wiggle");

    state.SetAnimation(0, "idle", true);
    engine.RunFrames(90);  // 1.5 s into idle's second pass
    // The wait runs to the end of the pass now playing, at 2.0 s, not to the first pass's end,
    // which is already behind. 117 frames are 1.95 s and 121 are 2.02 s.
    state.AddAnimation(0, "wiggle", false, 0);
    engine.RunFrames(27);  // 1.95 s
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "idle");
    engine.RunFrames(4);
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "wiggle");
}

TEST_F(SkeletonTest, CompletionAndEventsFireOncePerLoopOrOnceForAPlayOnce) {
    struct Case {
        bool loop;
        int completes;
        int steps;
    };
    // In 3.5 s a looping idle ends its pass at 1, 2 and 3 s and steps at 0.25, 1.25, 2.25 and 3.25
    // s, hence 3 and 4. Played once, it gives one of each.
    for (Case c : {Case{true, 3, 4}, Case{false, 1, 1}}) {
        int completes = 0, steps = 0;
        TrackEntry* entry = skeleton->state().SetAnimation(0, "idle", c.loop);
        entry->Complete.Add(*listener, [&completes](TrackEntry&) { ++completes; });
        entry->Event.Add(*listener, [&steps](TrackEntry&, const EventData&) { ++steps; });
        engine.RunFrames(210);  // 3.5 s
        EXPECT_EQ(completes, c.completes) << "loop " << c.loop;
        EXPECT_EQ(steps, c.steps) << "loop " << c.loop;
        // A looping entry also counts as complete once its first pass is over, although it is
        // still playing.
        EXPECT_EQ(entry->IsComplete(), true);
        // The handlers refer to locals of this round, so the entry must be gone before they are.
        skeleton->state().ClearTracks();
    }
}

TEST_F(SkeletonTest, EventsCarryTheDescriptionFoundInTheData) {
    // The fixture adds no event by hand; "show" is found because the clip "open" names it. The
    // handler must receive this very object and not a copy, so the addresses are compared.
    const EventData* show = skeleton->skeletonData()->FindEvent("show");
    ASSERT_NE(show, nullptr);
    const EventData* received = nullptr;
    skeleton->state().Event.Add(*listener, [&received](TrackEntry&, const EventData& e) { received = &e; });
    skeleton->state().SetAnimation(0, "open", false);
    engine.RunFrames(40);
    EXPECT_EQ(received, show);
}

TEST_F(SkeletonTest, ClearTrackEndsTheEntryDropsTheQueueAndKeepsThePose) {
    RecordAll();
    AnimationState& state = skeleton->state();
    state.SetAnimation(0, "open", false);
    state.AddAnimation(0, "idle", true, 0);
    // 0.25 s into "open" leaves the lid at 0.25. Cut off there, the entry ends without completing,
    // and the queued idle, not having started, sends nothing.
    engine.RunFrames(15);
    state.ClearTrack(0);
    EXPECT_EQ(journal, (Journal{"start open", "end open"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    float lid = lidPart->localPosition().y;
    EXPECT_GT(lid, 0.2f);
    engine.RunFrames(120);
    EXPECT_EQ(journal, (Journal{"start open", "end open"})) << "nothing queued plays after a clear";
    EXPECT_FLOAT_EQ(lidPart->localPosition().y, lid);
}

// The gift box's pattern: when the opening completes, its handler plays the next animation.
TEST_F(SkeletonTest, AHandlerMaySetTheNextAnimationOnItsOwnTrack) {
    AnimationState& state = skeleton->state();
    // The handler belongs to this entry alone. When the idle set from inside it completes its own
    // pass about a second later, the count stays at 1.
    TrackEntry* opening = state.SetAnimation(0, "open", false);
    int opened = 0;
    opening->Complete.Add(*listener, [&](TrackEntry&) {
        ++opened;
        // Replaces the entry whose notification is being delivered, so the state has to keep that
        // entry usable until the handler returns.
        state.SetAnimation(0, "idle", true);
    });
    engine.RunFrames(70);
    EXPECT_EQ(opened, 1);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "idle");
    engine.RunFrames(70);
    EXPECT_EQ(opened, 1);
}

TEST_F(SkeletonTest, SetupPoseAndEmptyAnimationReturnThePartsWhereTheyWere) {
    AnimationState& state = skeleton->state();
    state.SetAnimation(0, "open", false);
    engine.RunFrames(30);
    EXPECT_NEAR(lidPart->localPosition().y, 0.5f, 1e-3f);
    // Clearing the tracks leaves the lid where it is, so the return to the setup pose has to be
    // asked for separately.
    state.ClearTracks();
    skeleton->SetToSetupPose();
    EXPECT_FLOAT_EQ(lidPart->localPosition().y, 0);

    state.SetAnimation(0, "open", false);
    engine.RunFrames(70);
    EXPECT_FLOAT_EQ(lidPart->localPosition().y, 1) << "a play-once animation holds its last pose";
    // Fades the held pose out over 0.5 s: after 15 frames, 0.25 s, the lid is halfway from 1 to 0,
    // and 45 frames are past the end of the fade.
    state.SetEmptyAnimation(0, 0.5f);
    engine.RunFrames(15);
    EXPECT_NEAR(lidPart->localPosition().y, 0.5f, 1e-3f);
    engine.RunFrames(30);
    EXPECT_NEAR(lidPart->localPosition().y, 0, 1e-6f);
}

TEST_F(SkeletonTest, APartDestroyedOrMovedAwayIsNoLongerPosedAndANewOneOfItsNameIs) {
    struct Case {
        const char* what;
        void (*takeAway)(Transform& lid);
    };
    const Case cases[] = {
        {"destroyed", [](Transform& lid) { Destroy(&lid.gameObject()); }},
        {"moved under another object", [](Transform& lid) { lid.SetParent(&NewGameObject("shelf")->transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform& box = skeleton->transform();
        // Looked up anew in each round, because the first case destroys the fixture's lid and the
        // second works on the replacement made at the end of the first.
        Transform* old = box.Find("Lid");
        ASSERT_NE(old, nullptr);
        skeleton->state().SetAnimation(0, "open", true);
        engine.RunFrames(15);
        // Turns empty if the part is destroyed but stays good if it is merely moved, so one check
        // below serves both cases.
        Ref<Transform> gone(old);
        c.takeAway(*old);
        // Runs a frame with no Lid under the box before the new one is made, so the skeleton has
        // to cope with the part being absent.
        engine.RunFrames(1);
        const float left = gone ? gone->localPosition().y : 0;
        Transform& fresh = NewGameObject("Lid", &box)->transform();
        engine.RunFrames(15);
        if (gone) {
            EXPECT_FLOAT_EQ(gone->localPosition().y, left) << "the part taken away stays where it was left";
        }
        EXPECT_GT(fresh.localPosition().y, 0.1f) << "the new part of the name is posed";
        skeleton->state().ClearTracks();
    }
}

// Each frame poses one clip after another on the same parts' driver, and new data brings new clips: every
// clip moves its own part, never one bound for another clip.
TEST_F(SkeletonTest, TracksPoseTheirOwnPartsEachFrameAndNewDataIsBoundAfresh) {
    Transform& box = skeleton->transform();
    Transform& knob = NewGameObject("Knob", &box)->transform();
    auto data = std::make_shared<SkeletonData>();
    data->AddAnimation(Clip("open", 1, {}, {{.part = "Lid", .offset = {{{0, {0, 0}}, {1, {0, 1}}}}}}));
    data->AddAnimation(Clip("turn", 1, {}, {{.part = "Knob", .angle = {{{0, 0}, {1, 90}}}}}));
    skeleton->SetSkeletonData(data);
    AnimationState& state = skeleton->state();
    // Two tracks play at the same time, each clip with one part and one property. The zero checks
    // below would catch a clip applied to the other's part.
    state.SetAnimation(0, "open", false);
    state.SetAnimation(1, "turn", false);
    engine.RunFrames(30);
    EXPECT_NEAR(lidPart->localPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(knob.localAngle(), 45, 0.05f);
    EXPECT_FLOAT_EQ(lidPart->localAngle(), 0);
    EXPECT_FLOAT_EQ(knob.localPosition().y, 0);

    // The same clip names, each now moving the other part.
    auto swapped = std::make_shared<SkeletonData>();
    swapped->AddAnimation(Clip("open", 1, {}, {{.part = "Knob", .offset = {{{0, {0, 0}}, {1, {0, 1}}}}}}));
    swapped->AddAnimation(Clip("turn", 1, {}, {{.part = "Lid", .angle = {{{0, 0}, {1, 90}}}}}));
    // Gives up the test's share of the old data, so that setting the new data can free the old
    // clips. A binding kept from them would then be stale.
    data.reset();
    skeleton->SetSkeletonData(swapped);
    EXPECT_FLOAT_EQ(lidPart->localPosition().y, 0) << "new data starts from the setup pose";
    state.SetAnimation(0, "open", false);
    state.SetAnimation(1, "turn", false);
    engine.RunFrames(30);
    EXPECT_NEAR(knob.localPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(lidPart->localAngle(), 45, 0.05f);
    EXPECT_FLOAT_EQ(lidPart->localPosition().y, 0);
}

TEST_F(SkeletonTest, SkinsShowTheirAttachmentsAgainAtTheSetupPose) {
    skeleton->SetSkin("red");
    skeleton->SetSkin("blue");
    skeleton->SetToSetupPose();
    // Each SetSkin shows its attachment once; the setup pose then shows that of the current skin
    // again, so blue appears twice and red does not come back.
    EXPECT_EQ(shown, (Journal{"Lid=lid_red", "Lid=lid_blue", "Lid=lid_blue"}));
    EXPECT_EQ(skeleton->skin(), "blue");
}

TEST_F(SkeletonTest, UnknownNamesAreLoggedAndChangeNothing) {
    AnimationState& state = skeleton->state();
    skeleton->SetSkin("red");
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    // Leaves out whatever the setup may have logged, so the count of 4 below is one for each bad
    // call: two unknown animations, a negative track and an unknown skin.
    warnings.clear();

    EXPECT_EQ(state.SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "missing", false, 0), nullptr);
    EXPECT_EQ(state.SetAnimation(-1, "idle", false), nullptr);
    skeleton->SetSkin("missing");
    EXPECT_EQ(warnings.size(), 4u);
    // The same entry, not merely the same clip name: a refused call must not restart or replace
    // what is playing.
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_EQ(skeleton->skin(), "red");
    engine.RunFrames(10);
    EXPECT_EQ(state.GetCurrent(0), idle);

    // A skeleton without data must also get through SetSkin and a whole frame, not just the
    // refused SetAnimation.
    SkeletonAnimation* bare = NewGameObject("bare")->AddComponent<SkeletonAnimation>();
    EXPECT_EQ(bare->state().SetAnimation(0, "idle", true), nullptr) << "no data: nothing to play, no crash";
    bare->SetSkin("red");
    engine.RunFrames(1);
}
