// Work handed over from another thread runs in the frame loop, on the main thread, in the order posted.
#include "platform/loop/Engine.h"
#include "platform/loop/MainThread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Posts three jobs from a second thread, then checks that they wait for RunFrames(1) and run there
// in the order posted, on the thread that called it. The next test covers work posted during a
// frame and work left behind by an engine that has ended.
TEST(MainThreadTest, WorkPostedFromAnotherThreadRunsInTheNextFrameOnTheMainThread) {
    engine::Engine engine;
    std::vector<int> ran;
    std::vector<std::thread::id> on;
    std::thread service([&] {
        for (int i = 0; i < 3; ++i)
            engine::MainThread::Post([&, i] {
                ran.push_back(i);
                on.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means the three posts are complete before the frame starts, so the vectors
    // need no lock.
    service.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs beside the frame loop";

    engine.RunFrames(1);

    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : on) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadTest, WorkPostedWhileRunningWaitsForTheNextFrameAndANewEngineDropsWhatIsLeft) {
    std::vector<int> ran;
    {
        engine::Engine engine;
        engine::MainThread::Post([&] {
            ran.push_back(1);
            // Posted while frame one is running its work, so it waits for frame two and `ran`
            // holds 1, not 1 and 2.
            engine::MainThread::Post([&] { ran.push_back(2); });
        });
        engine.RunFrames(1);
        EXPECT_EQ(ran, std::vector<int>{1});
        engine::MainThread::Post([&] { ran.push_back(3); });
    }
    // Jobs 2 and 3 are still waiting when the first engine ends. `ran` is declared outside the
    // block because their closures refer to it.
    engine::Engine next;
    next.RunFrames(1);
    EXPECT_EQ(ran, std::vector<int>{1}) << "work of a world that is gone never runs";
}

}  // namespace
