// When the engine next needs a frame: at once while anything moves or has just changed, at the
// next due timer when the scene is still, never when only input can change it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/engine.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/main_thread.h"
#include "platform/particles.h"
#include "platform/transform.h"

namespace {

// Checks how long the engine says it can wait before its next frame: 0 for at once, a number of
// seconds when a timer is pending, infinity when only input can change the scene. Each table case
// takes a scene that has already settled to infinity, does one thing to it, runs a few frames and
// compares the wait. A result other than infinity therefore comes from what the case did.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

/// Does what a case asks of it in every frame's Update.
class Doer : public el::Component {
public:
    // Empty until a case sets it. Update then does nothing, so the component alone does not keep
    // the engine from settling.
    std::function<void(Doer&)> each;
    void Update() override {
        if (each)
            each(*this);
    }
    // The routine has to be handed to StartCoroutine. This one waits in scaled game time and
    // WaitReal in real time, which the cases that change the time scale tell apart.
    el::Routine WaitGame(float seconds) { co_await el::Wait(seconds); }
    el::Routine WaitReal(float seconds) { co_await el::WaitRealtime(seconds); }
};

/// An engine with one object, run until the scene has settled.
struct Still {
    el::Engine engine;
    // Initialised from `engine`, so it must stay declared after it.
    Doer& doer = engine.scene().CreateObject("doer").AddComponent<Doer>();
    // With fewer than three frames the wait would still be 0, since a newly made object calls for
    // two still frames first.
    Still() { Run(3); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(kFrame);
    }
    double next() const { return engine.SecondsUntilNextFrame(); }
};

TEST(NextFrame, AStillSceneWaitsForInputAfterTwoStillFrames) {
    el::Engine engine;
    engine.scene().CreateObject("thing");
    EXPECT_EQ(engine.SecondsUntilNextFrame(), 0) << "the first frames are always drawn";
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(engine.SecondsUntilNextFrame(), 0) << "objects were made: two still frames first";
    engine.Frame(kFrame);
    EXPECT_EQ(engine.SecondsUntilNextFrame(), kNever);
}

struct WakeCase {
    const char* name;
    std::function<void(Still&)> act;  // done to the settled scene, before the frames
    int frames;                       // frames run after the act
    double seconds;                   // then the wait expected
};

class NextFrameAfter : public testing::TestWithParam<WakeCase> {};

TEST_P(NextFrameAfter, ActWaitsAsMuchAsItsClockSays) {
    const WakeCase& c = GetParam();
    // A fresh engine for each case keeps a changed time scale or a running coroutine out of the
    // next one.
    Still still;
    c.act(still);
    still.Run(c.frames);
    // Subtracting infinity from infinity gives no number, so that case is compared for equality;
    // the tolerance below absorbs rounding in the summed frame times.
    if (std::isinf(c.seconds))
        EXPECT_EQ(still.next(), kNever);
    else
        EXPECT_NEAR(still.next(), c.seconds, 1e-6);
}

// The last argument makes each case's name part of its test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Engine, NextFrameAfter,
    testing::Values(
        WakeCase{"QueuedInput",
                 [](Still& s) {
                     s.engine.input().QueuePress({5, 5});
                 },
                 1, 0},
        WakeCase{"InputTwoStillFramesLater",
                 [](Still& s) {
                     // The same press as above, but with three frames run: one takes it in, and
                     // two still ones follow.
                     s.engine.input().QueuePress({5, 5});
                 },
                 3, kNever},
        WakeCase{"NewScreenSize", [](Still& s) { s.engine.input().SetScreenSize(300, 200); }, 1, 0},
        WakeCase{"AMovingTransform",
                 [](Still& s) {
                     // Five frames are more than the three that settle a scene, so the 0 comes
                     // from movement that goes on and not from the act itself.
                     s.doer.each = [](Doer& d) {
                         d.transform().SetPosition(d.transform().position() + el::Vec3{0, 0, 1});
                     };
                 },
                 5, 0},
        WakeCase{
            "KeepAwake",
            [](Still& s) { s.doer.each = [](Doer& d) { d.scene().application().KeepAwake(); }; }, 5,
            0},
        WakeCase{"AnObjectMade", [](Still& s) { s.engine.scene().CreateObject("new"); }, 1, 0},
        WakeCase{"ATween",
                 [](Still& s) {
                     // Both callbacks are empty, so nothing visible changes; a tween in progress
                     // is enough to ask for frames.
                     s.engine.tweens().Add(
                         s.doer.gameObject(), 5, [] {}, [](float) {});
                 },
                 4, 0},
        WakeCase{"AParticleBurst",
                 [](Still& s) {
                     auto& burst = s.doer.gameObject().AddComponent<el::ParticleEffect>();
                     burst.duration = 1;
                     burst.Play();
                 },
                 4, 0},
        // Wait 1 s from the frame after the act; two frames on, 1 - 2/60 s remain.
        WakeCase{"AGameTimeWait", [](Still& s) { s.doer.StartCoroutine(s.doer.WaitGame(1)); }, 2,
                 1 - 2 * kFrame},
        WakeCase{"AGameTimeWaitAtHalfSpeed",
                 [](Still& s) {
                     // Two frames at half speed use up 1/60 s of game time. The remaining 59/60 s
                     // takes twice as long in real time, about 1.967 s, hence the division by 0.5.
                     s.engine.time().SetTimeScale(0.5f);
                     s.doer.StartCoroutine(s.doer.WaitGame(1));
                 },
                 2, (1 - 2 * kFrame * 0.5) / 0.5},
        WakeCase{"AGameTimeWaitWithTimeStopped",
                 [](Still& s) {
                     // Game time stands still, so the wait never comes due and gives no reason to
                     // wake.
                     s.engine.time().SetTimeScale(0);
                     s.doer.StartCoroutine(s.doer.WaitGame(1));
                 },
                 2, kNever},
        WakeCase{"ARealTimeWaitWithTimeStopped",
                 [](Still& s) {
                     // Real time ignores the scale, so the same two frames leave 58/60 s, about
                     // 0.967 s.
                     s.engine.time().SetTimeScale(0);
                     s.doer.StartCoroutine(s.doer.WaitReal(1));
                 },
                 2, 1 - 2 * kFrame},
        WakeCase{"APostedTask", [](Still&) { el::PostToMainThread([] {}, 2); }, 2, 2 - 2 * kFrame},
        WakeCase{"APostedTaskThatRan", [](Still&) { el::PostToMainThread([] {}); }, 1, 0},
        WakeCase{"BackgroundWork",
                 [](Still&) { el::StartBackground([] { return std::function<void()>(); }); }, 0,
                 0}),
    [](const testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

}  // namespace
