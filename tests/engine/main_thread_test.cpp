// Work handed back to the main thread: when tasks and background work land, in which order, and
// what happens to them when their engine goes away.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/main_thread.h"

namespace el {
namespace {

constexpr double kFrame = 1.0 / 60;

class MainThreadTest : public ::testing::Test {
protected:
    /// Runs frames until `count` have passed, noting at which frame each task ran.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    std::uint64_t frame() { return engine.time().frameCount(); }
    std::function<void()> Note(std::string name) {
        return [this, name] { ran.push_back(name + "@" + std::to_string(frame())); };
    }

    Engine engine;
    std::vector<std::string> ran;
};

TEST_F(MainThreadTest, TasksLandOnALaterFrameOnceTheirRealTimeHasCome) {
    Frames(1);
    PostToMainThread(Note("next"));
    PostToMainThread(Note("half a second"), 0.5);
    engine.time().SetTimeScale(0);  // real time, whatever the game's time does
    PostToMainThread(Note("also next"));
    EXPECT_TRUE(ran.empty()) << "never inside the call that posts";
    Frames(40);
    // Posted during frame 1: the next frame runs both; 0.5 s of 1/60 s frames is reached at 31.
    EXPECT_EQ(ran, (std::vector<std::string>{"next@2", "also next@2", "half a second@31"}));
}

TEST_F(MainThreadTest, ATaskPostedByATaskWaitsForTheFrameAfter) {
    PostToMainThread([this] { PostToMainThread(Note("inner")); });
    Frames(3);
    EXPECT_EQ(ran, std::vector<std::string>{"inner@2"});
}

TEST_F(MainThreadTest, BackgroundWorkLandsOnTheNextFrameHoweverLongItTakes) {
    Frames(1);
    std::thread::id worker;
    RunInBackground<int>(
        [&worker] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            worker = std::this_thread::get_id();
            return 42;
        },
        [this](int answer) {
            ran.push_back(std::to_string(answer) + "@" + std::to_string(frame()));
        });
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"42@2"});
    EXPECT_NE(worker, std::this_thread::get_id()) << "the work ran on a worker thread";
}

TEST(MainThread, WorkOfAnEngineThatGoesAwayIsDroppedAfterItsWorkerEnds) {
    bool answered = false, worked = false;
    {
        Engine engine;
        PostToMainThread([&] { answered = true; }, 1);
        RunInBackground<bool>(
            [&worked] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return worked = true;
            },
            [&answered](bool) { answered = true; });
    }
    EXPECT_TRUE(worked) << "the engine waited for its worker";
    EXPECT_FALSE(answered);
    PostToMainThread([&] { answered = true; });  // no engine runs: dropped, nothing breaks
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace el
