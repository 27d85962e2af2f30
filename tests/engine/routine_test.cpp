// Timed routines, events, clocks and the log.

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace {

// Steps an engine by hand, a sixtieth of a second at a time, and checks when waiting routines,
// physics steps and clocks move on. Runner's coroutine notes frame numbers, which the routine
// tests compare with values worked out beforehand. Since time advances by what is passed to Frame,
// results depend on the number of calls and not on the machine's speed. Events, log and input are
// tested on objects of their own, without an engine.
constexpr double kFrame = 1.0 / 60.0;

/// Runs the routines the tests hand it and notes the frame each step resumed in.
class Runner : public el::Component {
public:
    std::vector<std::uint64_t> resumedAt;

    // Leaves three notes when it runs to its end: at the start, after the timed wait and one frame
    // later. Fewer notes show where it was cut off.
    el::Routine WaitThenNote(float seconds) {
        resumedAt.push_back(scene().time().frameCount());
        co_await el::Wait(seconds);
        resumedAt.push_back(scene().time().frameCount());
        co_await el::NextFrame();
        resumedAt.push_back(scene().time().frameCount());
    }
};

// The expected frame is 1 + seconds / timeScale * 60, but at least 2: a wait of 0.25 at half speed
// takes 30 frames and resumes in frame 31.
struct RoutineCase {
    float timeScale;
    float seconds;
    std::uint64_t resumeFrame;  // started in frame 1
};

class WaitTest : public testing::TestWithParam<RoutineCase> {};

TEST_P(WaitTest, ResumesAfterScaledGameTimeAndAtLeastOneFrame) {
    const RoutineCase& c = GetParam();
    el::Engine engine;
    engine.time().SetTimeScale(c.timeScale);
    auto& runner = engine.scene().CreateObject("r").AddComponent<Runner>();
    // Moves the counter to 1 before the routine starts, which the expected frame numbers build on.
    engine.Frame(kFrame);
    runner.StartCoroutine(runner.WaitThenNote(c.seconds));
    for (int i = 0; i < 120; ++i)
        engine.Frame(kFrame);
    ASSERT_EQ(runner.resumedAt.size(), 3u);
    EXPECT_EQ(runner.resumedAt[0], 1u) << "runs at once up to its first wait";
    EXPECT_EQ(runner.resumedAt[1], c.resumeFrame);
    EXPECT_EQ(runner.resumedAt[2], c.resumeFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(Routines, WaitTest,
                         testing::Values(RoutineCase{1, 0.25f, 16},  // 15 frames of 1/60
                                         RoutineCase{1, 0.5f, 31},   //
                                         RoutineCase{1, 0, 2},       // never in the same frame
                                         RoutineCase{0.5f, 0.25f, 31}));

TEST(Routines, EndWithTheirComponentOrWhenStopped) {
    el::Engine engine;
    el::GameObject& go = engine.scene().CreateObject("r");
    auto& runner = go.AddComponent<Runner>();
    runner.StartCoroutine(runner.WaitThenNote(0.1f));
    // The note made before the first wait stays, so one entry is expected. The 20 frames that
    // follow last far longer than the 0.1 second wait.
    runner.StopAllCoroutines();
    for (int i = 0; i < 20; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(runner.resumedAt.size(), 1u);

    auto& second = engine.scene().CreateObject("s").AddComponent<Runner>();
    second.StartCoroutine(second.WaitThenNote(0.1f));
    engine.scene().Destroy(second.gameObject());
    for (int i = 0; i < 20; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(engine.routines().count(), 0);
}

TEST(Time, PhysicsStepsFollowScaledGameTime) {
    struct Counter : el::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    el::Engine engine;
    auto& counter = engine.scene().CreateObject("c").AddComponent<Counter>();
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    // 60 / 60 seconds divided by 0.02 gives 50 steps, fewer than the frames, so some frames have
    // no physics step.
    EXPECT_EQ(counter.steps, 50) << "one second of 0.02 s steps";
    EXPECT_NEAR(engine.time().time(), 1.0, 1e-9);

    // At scale zero game time stands still and no steps are added, while the real-time clock goes
    // on from 1.0 to 2.0.
    engine.time().SetTimeScale(0);
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(counter.steps, 50);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
}

TEST(Events, HandlersRunInOrderAndUnsubscribe) {
    el::Event<int> event;
    std::vector<int> calls;
    event.Raise(1);  // no handler: nothing happens
    auto first = event.Subscribe([&](int v) { calls.push_back(10 + v); });
    // Declared ahead of Subscribe so that the handler can capture it by reference; the token is
    // filled in before the first Raise that reads it.
    el::Event<int>::Token self = 0;
    self = event.Subscribe([&](int v) {
        calls.push_back(20 + v);
        event.Unsubscribe(self);
    });
    event.Subscribe([&](int v) { calls.push_back(30 + v); });
    // The second handler removes itself while the event is being raised, and the third must still
    // get its call, 31. The next Raise reaches the third alone, giving 32.
    event.Raise(1);
    event.Unsubscribe(first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 31, 32}));
    EXPECT_TRUE(event.HasSubscribers());
}

TEST(Log, SinksReceiveEveryLineWithItsLevel) {
    // Exists before the first line is logged, so the three lines below are at indexes 0 to 2.
    el::log::Capture capture;
    el::log::Info("completedCar={0}, carCount = {1}", 1, 3);
    el::log::Warning("Data is saved!");
    el::log::Error("bad");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "completedCar=1, carCount = 3");
    EXPECT_EQ(capture.lines()[1].level, el::LogLevel::Warning);
    EXPECT_EQ(capture.Count("Data is saved!"), 1);
    EXPECT_EQ(el::LogLevelName(capture.lines()[2].level), "error");
}

TEST(Input, PressAndReleaseInOneFrameAreBothSeen) {
    el::Input input;
    input.QueuePress({10, 20});
    input.QueueRelease();
    // Queued input becomes visible here. Both edges show in the same frame while the button does
    // not count as held; the next BeginFrame clears them.
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), (el::Vec2{10, 20}));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

}  // namespace
