// Injected input as game code sees it frame by frame: touch phases, several fingers, the mouse button.
#include "platform/input/Input.h"
#include "platform/loop/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives Input's static event queue through an Engine and checks what game code can read after
// each frame. The parameterized cases queue a whole gesture before the first frame and then step
// one frame at a time, so it is the queue that spreads events over frames, and Touches() turns
// each result into comparable text. The mouse and capture tests also inject between frames and
// read the query functions directly. An Engine exists before anything is injected, and results are
// read only after RunFrames has taken events from the queue.
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the five phases. With no default label, compilers can warn
    // when an enumerator is added without a name here.
    return "?";
}

// This frame's touches as "finger phase x,y d=dx,dy", in order, joined by " | ".
std::string Touches() {
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        // The separator goes in only once something is written, so a frame without touches gives
        // the empty string that the cases expect as "".
        if (!out.empty()) out += " | ";
        // Coordinates and deltas are cut to whole numbers, so a fractional difference would not
        // show in the text. The cases inject whole numbers only.
        out += std::to_string(t.fingerId) + " " + PhaseName(t.phase) + " " +
               std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)) +
               " d=" + std::to_string(int(t.deltaPosition.x)) + "," + std::to_string(int(t.deltaPosition.y));
    }
    return out;
}

// What is injected before the first frame, and the touches seen in each frame after it.
struct PhaseCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void()> inject;
    // The length sets how many frames run. An empty string is a frame without touches, and nothing
    // is checked past the last entry.
    std::vector<std::string> frames;
};

class InputTest : public ::testing::TestWithParam<PhaseCase> {
protected:
    // Built anew for each case, before the test body runs and thus before its events are injected.
    Engine engine;
};

}  // namespace

TEST_P(InputTest, PhasesChangeOncePerFrame) {
    const PhaseCase& c = GetParam();
    // Everything is queued before any frame runs, so a case shows how the queue holds events back.
    c.inject();
    for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
        engine.RunFrames(1);
        EXPECT_EQ(Touches(), c.frames[frame]) << "frame " << frame + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touches, InputTest,
    ::testing::Values(PhaseCase{"DownAndUpInOneFrame",
                                [] {
                                    Input::InjectTouchDown(1, {10, 20});
                                    // The up is held back so that the down is seen: frame 1 reads
                                    // Began, frame 2 Ended, and frame 3 has no touch left.
                                    Input::InjectTouchUp(1, {10, 20});
                                },
                                {"1 Began 10,20 d=0,0", "1 Ended 10,20 d=0,0", ""}},
                      PhaseCase{"MovesInOneFrameMergeAfterTheDownFrame",
                                [] {
                                    Input::InjectTouchDown(1, {10, 10});
                                    Input::InjectTouchMove(1, {15, 10});
                                    // Both moves land in frame 2 as one. The delta runs from the
                                    // last position shown, 10,10, to 30,40, which gives 20,30; the
                                    // stop at 15,10 is never seen.
                                    Input::InjectTouchMove(1, {30, 40});
                                },
                                {"1 Began 10,10 d=0,0", "1 Moved 30,40 d=20,30", "1 Stationary 30,40 d=0,0"}},
                      PhaseCase{"UpAfterMoveWaitsAFrame",
                                [] {
                                    Input::InjectTouchDown(1, {0, 0});
                                    Input::InjectTouchMove(1, {5, 0});
                                    // A move and an up are two phases, so they do not merge. The
                                    // three events take three frames, and the last delta is 7 - 5
                                    // = 2.
                                    Input::InjectTouchUp(1, {7, 0});
                                },
                                {"1 Began 0,0 d=0,0", "1 Moved 5,0 d=5,0", "1 Ended 7,0 d=2,0", ""}},
                      PhaseCase{"CancelShowsOnceThenTheTouchIsGone",
                                [] {
                                    Input::InjectTouchDown(3, {1, 2});
                                    // A cancel carries no position, so the touch ends at the last
                                    // one it had, 1,2.
                                    Input::InjectTouchCancel(3);
                                },
                                {"3 Began 1,2 d=0,0", "3 Canceled 1,2 d=0,0", ""}},
                      PhaseCase{"TwoFingersKeepTheirOrderAndPhases",
                                [] {
                                    // Finger 7 goes down before finger 2 and is listed first, so
                                    // the order is that of the downs, not of the ids. Both change
                                    // phase in frame 2 because the limit of one phase per frame
                                    // holds for each finger by itself. Once 7 is gone, 2 moves up
                                    // to index 0.
                                    Input::InjectTouchDown(7, {1, 1});
                                    Input::InjectTouchDown(2, {9, 9});
                                    Input::InjectTouchUp(7, {1, 1});
                                    Input::InjectTouchMove(2, {9, 19});
                                },
                                {"7 Began 1,1 d=0,0 | 2 Began 9,9 d=0,0",
                                 "7 Ended 1,1 d=0,0 | 2 Moved 9,19 d=0,10", "2 Stationary 9,19 d=0,0"}},
                      PhaseCase{"ANewDownOnTheFrameAFingerEndsWaitsForTheNext",
                                [] {
                                    Input::InjectTouchDown(1, {0, 0});
                                    Input::InjectTouchUp(1, {0, 0});
                                    // The same finger id is used again. The new touch begins with
                                    // delta 0,0 rather than 50,50, so it takes nothing over from
                                    // the position of the ended one.
                                    Input::InjectTouchDown(1, {50, 50});
                                },
                                {"1 Began 0,0 d=0,0", "1 Ended 0,0 d=0,0", "1 Began 50,50 d=0,0"}},
                      PhaseCase{"EventsOfAFingerThatIsNotDownAreDropped",
                                [] {
                                    // Finger 4 never went down. Its events neither show up nor
                                    // delay finger 5, which begins in frame 1.
                                    Input::InjectTouchMove(4, {1, 1});
                                    Input::InjectTouchUp(4, {1, 1});
                                    Input::InjectTouchDown(5, {2, 2});
                                },
                                {"5 Began 2,2 d=0,0"}}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

TEST(InputMouseTest, DownHeldAndUpAcrossFrames) {
    Engine engine;
    Input::InjectMouseDown({100, 200});
    Input::InjectMouseUp({120, 200});
    struct Seen {
        bool down, held, up;
        float x;
    };
    // Frame 1 has the button both going down and held, frame 2 has it going up and no longer held,
    // and in frame 3 only the position, 120, remains.
    const Seen expected[] = {{true, true, false, 100}, {false, false, true, 120}, {false, false, false, 120}};
    for (const Seen& e : expected) {
        engine.RunFrames(1);
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButton(0), e.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, e.x);
        EXPECT_FALSE(Input::GetMouseButton(1)) << "only the primary button exists";
    }
}

TEST(InputMouseTest, MouseAndTouchesAreSeparateStreams) {
    Engine engine;
    Input::InjectTouchDown(0, {10, 10});
    engine.RunFrames(1);
    EXPECT_FALSE(Input::mousePresent()) << "a touch does not move the mouse";
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::InjectMouseDown({30, 30});
    engine.RunFrames(1);
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Input::touchCount(), 1) << "a mouse press adds no touch";
    // Finger 0 was never lifted and got no new event, so it has passed from Began to Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputMouseTest, ResetForgetsStateAndQueue) {
    Engine engine;
    Input::InjectMouseDown({1, 1});
    Input::InjectTouchDown(0, {1, 1});
    engine.RunFrames(1);
    // Still queued when Reset runs, while the button and the finger are already held, so both
    // kinds of state have to go.
    Input::InjectTouchUp(0, {1, 1});
    Input::Reset();
    // Would bring out any event that had survived in the queue.
    engine.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::mousePresent());
}

// A fresh press is the first touch as it begins; the mouse counts only while no finger is down.
TEST(InputMouseTest, AFreshPressIsTheFirstTouchBeginningElseTheButtonGoingDown) {
    Engine engine;
    Input::InjectTouchDown(0, {10, 20});
    engine.RunFrames(1);
    ASSERT_TRUE(Input::PressedThisFrame());
    EXPECT_FLOAT_EQ(Input::PressedThisFrame()->y, 20);
    Input::InjectMouseDown({30, 40});
    engine.RunFrames(1);
    EXPECT_FALSE(Input::PressedThisFrame()) << "a held finger, and the mouse pressed beside it";
    Input::InjectTouchUp(0, {10, 20});
    // The first frame ends the touch. The second has no finger at all, so only the mouse could
    // give a press there, and its button has been down since earlier.
    engine.RunFrames(2);
    EXPECT_FALSE(Input::PressedThisFrame()) << "the button is held, not going down";
    Input::InjectMouseUp({30, 40});
    Input::InjectMouseDown({50, 60});
    // The up and the new down take a frame each, so the press at 50,60 shows in the second.
    engine.RunFrames(2);
    ASSERT_TRUE(Input::PressedThisFrame());
    EXPECT_FLOAT_EQ(Input::PressedThisFrame()->x, 50);
}

// A layer that captures the pointers (a full-screen ad) reads them alone; a finger down when it comes up
// ends for the game as cancelled, and the game reads again once it lets go.
TEST(InputCaptureTest, ACapturingLayerTakesEveryPointerUntilItLetsGo) {
    Engine engine;
    Input::InjectTouchDown(0, {10, 10});
    engine.RunFrames(1);
    Input::Capture(true);
    // Capture shows in the touches with the next frame: the finger held since before it is
    // reported once more, as Canceled.
    engine.RunFrames(1);
    EXPECT_EQ(Touches(), "0 Canceled 10,10 d=0,0");
    EXPECT_FALSE(Input::CapturedPress()) << "the held finger stays the game's and ends there";

    Input::InjectTouchUp(0, {10, 10});
    Input::InjectTouchDown(1, {40, 50});
    // The finger and the mouse go down in the same frame. CapturedPress gives y 50, the finger's,
    // and not 80, so a touch goes ahead of the mouse here too.
    Input::InjectMouseDown({70, 80});
    engine.RunFrames(1);
    EXPECT_EQ(Touches(), "");
    EXPECT_FALSE(Input::PressedThisFrame());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    ASSERT_TRUE(Input::CapturedPress());
    EXPECT_FLOAT_EQ(Input::CapturedPress()->y, 50);

    Input::InjectTouchUp(1, {42, 50});
    engine.RunFrames(1);
    ASSERT_TRUE(Input::CapturedRelease());
    EXPECT_FLOAT_EQ(Input::CapturedRelease()->x, 42);

    Input::Capture(false);
    Input::InjectMouseUp({70, 80});  // the layer's press: it never reaches the game as a release
    // Injected after the capture ends, so the game gets this finger from its Began on.
    Input::InjectTouchDown(2, {5, 5});
    engine.RunFrames(1);
    EXPECT_FALSE(Input::CapturedPress());
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Touches(), "2 Began 5,5 d=0,0");
}
