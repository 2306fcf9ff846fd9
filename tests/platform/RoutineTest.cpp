// Timed routines: order of resumption, waits under a time scale, nesting, cancellation and errors.
#include "platform/loop/Engine.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks how timed routines behave by letting them write down their own progress and comparing the
// result. Runner's coroutines append to one log on the component; the tests start them with
// StartCoroutine, step the engine with RunFrames and then compare the log or the scheduler's
// running count. The frame of a resumption shows either in the Time::frameCount() that is logged
// or in the number of entries. The fixture holds one engine and one ready Runner, and tests that
// need a second owner create another Runner with a log of its own.
class Runner : public Component {
public:
    std::vector<std::string> log;

    // The tag is taken by value because the coroutine outlives the call that made it. A count of 2
    // logs a0 at the start, a1 in the first frame and "a done" in the second, so n steps need n
    // frames.
    Routine Frames(std::string tag, int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back(tag + std::to_string(i));
            co_await NextFrame();
        }
        log.push_back(tag + " done");
    }
    Routine Seconds(float seconds) {
        co_await WaitForSeconds(seconds);
        log.push_back("game " + std::to_string(Time::frameCount()));
    }
    Routine RealSeconds(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real " + std::to_string(Time::frameCount()));
    }
    Routine Parent() {
        log.push_back("parent start");
        co_await StartCoroutine(Frames("child", 2));
        log.push_back("parent after child");
    }
    Routine Awaits(RoutineHandle other) {
        co_await other;
        log.push_back("awaited end " + std::to_string(Time::frameCount()));
    }
    // The predicate keeps the pointer, so the flag must outlive the wait.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        log.push_back("until " + std::to_string(Time::frameCount()));
    }
    // The body runs on after StopAllCoroutines() until its next suspension and is not resumed from
    // there, so the last entry must not appear in the log.
    Routine StopsItself() {
        log.push_back("before");
        StopAllCoroutines();
        co_await NextFrame();
        log.push_back("never");
    }
    // Suspends first so that the exception comes out of a later RunFrames and not out of
    // StartCoroutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay above runner: members are initialised in declaration order, and runner's
    // initialiser already creates a game object.
    Engine engine;
    Runner* runner = NewGameObject("runner")->AddComponent<Runner>();
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenResumesInStartOrder) {
    runner->StartCoroutine(runner->Frames("a", 2));
    runner->StartCoroutine(runner->Frames("b", 2));
    EXPECT_EQ(runner->log, (Log{"a0", "b0"}));
    engine.RunFrames(2);
    EXPECT_EQ(runner->log, (Log{"a0", "b0", "a1", "b1", "a done", "b done"}));
}

TEST_F(RoutineTest, NextFrameWaitsGoBeforeTimedWaits) {
    Runner* other = NewGameObject("other")->AddComponent<Runner>();
    bool go = true;
    runner->StartCoroutine(runner->Until(&go));  // started first, but a condition wait
    other->StartCoroutine(other->Frames("n", 1));
    engine.RunFrames(1);
    ASSERT_EQ(other->log.size(), 2u);
    EXPECT_EQ(runner->log, (Log{"until 1"}));
    EXPECT_EQ(other->log.back(), "n done");
}

struct ScaleCase {
    float timeScale;
    float seconds;
    int gameFrame;  // frame in which a game-time wait ends, at 60 frames per second
    // The wait's seconds times 60, whatever the scale. It must not be below gameFrame, as the test
    // expects the game entry first.
    int realFrame;
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, GameTimeFollowsTheScaleRealTimeDoesNot) {
    const ScaleCase c = GetParam();
    Time::timeScale = c.timeScale;
    runner->StartCoroutine(runner->Seconds(c.seconds));
    runner->StartCoroutine(runner->RealSeconds(c.seconds));
    engine.RunFrames(c.realFrame + 1);
    EXPECT_EQ(runner->log, (Log{"game " + std::to_string(c.gameFrame), "real " + std::to_string(c.realFrame)}));
}

// One second at scale 5 passes in 60 / 5 = 12 frames. The 0.1 s wait needs 6 / 5 = 1.2 frames and
// so ends in frame 2, the first one past the due time.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1, 0.5f, 30, 30}, ScaleCase{5, 1.0f, 12, 60},
                                           ScaleCase{5, 0.1f, 2, 6}));

TEST_F(RoutineTest, PausedGameTimeHoldsGameWaits) {
    Time::timeScale = 0;
    runner->StartCoroutine(runner->Seconds(0.1f));
    engine.RunFrames(30);
    EXPECT_TRUE(runner->log.empty());
    Time::timeScale = 1;
    engine.RunFrames(6);
    EXPECT_EQ(runner->log, (Log{"game 36"})) << "six frames of 1/60 s once time runs again";
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    runner->StartCoroutine(runner->Parent());
    engine.RunFrames(3);
    EXPECT_EQ(runner->log, (Log{"parent start", "child0", "child1", "child done", "parent after child"}));
}

TEST_F(RoutineTest, AChildStoppedFromOutsideLetsItsWaitersGoOn) {
    Runner* other = NewGameObject("other")->AddComponent<Runner>();
    // Ten steps, so that after two frames the child can have ended only by being stopped.
    RoutineHandle child = other->StartCoroutine(other->Frames("child", 10));
    runner->StartCoroutine(runner->Awaits(child));
    runner->StartCoroutine(runner->Awaits(child));
    engine.RunFrames(1);
    other->StopCoroutine(child);
    engine.RunFrames(1);
    EXPECT_EQ(runner->log, (Log{"awaited end 2", "awaited end 2"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    runner->StartCoroutine(runner->Frames("a", 5));
    engine.RunFrames(1);
    runner->gameObject().SetActive(false);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
    runner->gameObject().SetActive(true);
    engine.RunFrames(5);
    EXPECT_EQ(runner->log, (Log{"a0", "a1"}));
}

TEST_F(RoutineTest, DeactivationStillEndsTheRoutinesOfEachOwnerLeftWhenOthersHaveFinished) {
    // Owners come and go in any order: whoever is left keeps being found.
    std::vector<Runner*> owners;
    for (int i = 0; i < 40; ++i) {
        owners.push_back(NewGameObject("owner" + std::to_string(i))->AddComponent<Runner>());
        // Even owners finish in frame 1, while the odd ones between them are still waiting after
        // frame 2.
        owners.back()->StartCoroutine(owners.back()->Frames("o", i % 2 == 0 ? 1 : 10));
    }
    engine.RunFrames(2);
    ASSERT_EQ(engine.scheduler().RunningCount(), 20u) << "the even owners' routines have ended";
    for (int i = 1; i < 40; i += 2) owners[i]->gameObject().SetActive(false);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    runner->StartCoroutine(runner->Frames("a", 1));
    runner->SetEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(runner->log, (Log{"a0", "a done"}));
}

TEST_F(RoutineTest, DestroyedOwnerNeverResumes) {
    runner->StartCoroutine(runner->Frames("a", 5));
    Destroy(&runner->gameObject());
    engine.RunFrames(3);  // the first frame still resumes it: destroy lands at the frame's end
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingOneRoutineAndStoppingItselfFromInside) {
    RoutineHandle a = runner->StartCoroutine(runner->Frames("a", 3));
    runner->StartCoroutine(runner->Frames("b", 3));
    runner->StopCoroutine(a);
    engine.RunFrames(1);
    EXPECT_EQ(runner->log, (Log{"a0", "b0", "b1"}));
    runner->log.clear();
    // "before" is logged inside StartCoroutine. If b were not stopped as well, the next two frames
    // would add "b2" and "b done".
    runner->StartCoroutine(runner->StopsItself());
    engine.RunFrames(2);
    EXPECT_EQ(runner->log, (Log{"before"})) << "b stopped with it; it ends once it suspends";
}

TEST_F(RoutineTest, ARoutineStoppedBetweenFramesLeavesTheOthersAndLaterOnesInStartOrder) {
    RoutineHandle a = runner->StartCoroutine(runner->Frames("a", 3));
    runner->StartCoroutine(runner->Frames("b", 3));
    engine.RunFrames(1);
    runner->StopCoroutine(a);
    runner->StartCoroutine(runner->Frames("c", 2));
    engine.RunFrames(2);
    // c0 is logged as c starts, between frames 1 and 2; frame 2 gives b2 and c1, frame 3 the two
    // endings.
    EXPECT_EQ(runner->log, (Log{"a0", "b0", "a1", "b1", "c0", "b2", "c1", "b done", "c done"}));
    EXPECT_EQ(Scheduler::Current().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartOne) {
    runner->gameObject().SetActive(false);
    // The argument creates the coroutine without running its body: the log stays empty because the
    // start is refused.
    EXPECT_FALSE(runner->StartCoroutine(runner->Frames("a", 1)));
    EXPECT_TRUE(runner->log.empty());
}

TEST_F(RoutineTest, ExceptionReachesTheFrameLoop) {
    runner->StartCoroutine(runner->Throws());
    EXPECT_THROW(engine.RunFrames(1), std::runtime_error);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}
