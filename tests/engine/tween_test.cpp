// Tweens run by the engine each frame: ends, delays, loops, time scale, destroyed targets, the
// rotation kinds, and the ease curves.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "platform/tween.h"

namespace {

using el::Ease;
using el::GameObject;
using el::Vec3;
namespace tween = el::tween;

// Starts tweens on scene objects, steps the engine by sixtieths of a second and compares
// transforms and callback counts with values worked out from the elapsed time. A tween does
// nothing until a frame updates it, so each test first sets up its tweens and then calls Frames.
// Most durations are 0.5 s, which is 30 frames, and the tests run some frames beyond the end where
// they expect an exact final value. The ease curves are checked on their own, by calling Evaluate
// without an engine.
class TweenTest : public ::testing::Test {
protected:
    GameObject& Make(Vec3 position = {}) {
        GameObject& go = engine.scene().CreateObject("piece");
        go.transform().SetPosition(position);
        return go;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0 / 60);
    }

    el::Engine engine;
};

TEST_F(TweenTest, MoveToReachesTheTargetExactlyAndCompletesOnce) {
    GameObject& go = Make({0.1f, 0.6f, -3.3f});
    const Vec3 target{7.7f, 0.6f, 12.9f};
    int completed = 0;
    tween::MoveTo(go.transform(), target, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
        EXPECT_EQ(go.transform().position(), target);  // the end value comes first
    });

    Frames(15);  // a quarter second: half way
    Vec3 half = go.transform().position();
    EXPECT_NEAR(half.x, (0.1f + 7.7f) / 2, 0.05f);
    EXPECT_NEAR(half.z, (-3.3f + 12.9f) / 2, 0.1f);
    EXPECT_EQ(completed, 0);

    // 35 frames in all, past the 30 the move needs. The exact comparison below holds only if the
    // tween finishes on the target value itself, not on a rounded interpolation.
    Frames(20);
    EXPECT_EQ(go.transform().position(), target);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0);
    Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdateAndCallbacksMayChain) {
    // The autopilot's shape: every completion starts the next move, some of them of length 0.
    GameObject& go = Make({1, 0.5f, 1});
    // The first two waypoints equal the starting position, so their moves have distance 0 and
    // duration 0. The third is 3 units away: 3 / 15 = 0.2 s, or 12 frames.
    const Vec3 waypoints[] = {{1, 0.5f, 1}, {1, 0.5f, 1}, {4, 0.5f, 1}};
    int reached = 0;
    // The completion callbacks hold this function by reference and call it again, so it has to
    // stay alive while the frames run. The check on reached ends the chain before it would index
    // past the last waypoint.
    std::function<void()> next = [&] {
        if (reached == 3)
            return;
        Vec3 to = waypoints[reached];
        float duration = el::Distance(go.transform().position(), to) / 15;
        tween::MoveTo(go.transform(), to, duration).SetEase(Ease::Linear).OnComplete([&] {
            ++reached;
            next();
        });
    };
    next();
    Frames(1);
    EXPECT_EQ(reached, 1);  // each zero-length move takes one update, not zero and not two
    Frames(1);
    EXPECT_EQ(reached, 2);
    Frames(20);
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(go.transform().position(), (Vec3{4, 0.5f, 1}));
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayIsOver) {
    GameObject& go = Make({0, 0, 0});
    tween::MoveBy(go.transform(), {0, 0, 2}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    // 0.2 s, still inside the 0.5 s delay.
    Frames(12);
    EXPECT_EQ(go.transform().position(), (Vec3{0, 0, 0}));
    go.transform().SetPosition({5, 0, 0});  // moved during the delay
    Frames(24);                             // 0.6 s: the delay is over, the move not yet
    Vec3 p = go.transform().position();
    EXPECT_EQ(p.x, 5);
    EXPECT_GT(p.z, 0);
    EXPECT_LT(p.z, 2);
    // 66 frames or 1.1 s in all, past the 1 s that delay and move take together.
    Frames(30);
    // The offset of 2 is added to the position found when the delay ended. Had the start been
    // taken at creation, x would have gone back to 0.
    EXPECT_EQ(go.transform().position(), (Vec3{5, 0, 2}));
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackThenComplete) {
    GameObject& go = Make();
    int completed = 0;
    // Two loops of 0.5 s: one pass from 1 to 2 and one back, so completion comes after 1 s and not
    // after the first pass.
    tween::ScaleTo(go.transform(), {2, 2, 2}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, el::LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    Frames(30);  // 0.5 s: at the far end
    // A linear pass changes the scale by 1/30, about 0.033, per frame, so the tolerance of 0.04
    // allows for being one frame off.
    EXPECT_NEAR(go.transform().localScale().x, 2, 0.04f);
    Frames(15);  // half way back
    EXPECT_NEAR(go.transform().localScale().x, 1.5f, 0.04f);
    EXPECT_EQ(completed, 0);
    Frames(20);
    EXPECT_EQ(go.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TimeScaleStopsOrdinaryTweensButNotRealTimeOnes) {
    GameObject& scaled = Make();
    GameObject& real = Make();
    tween::MoveTo(scaled.transform(), {1, 0, 0}, 0.5f);
    tween::MoveTo(real.transform(), {1, 0, 0}, 0.5f).SetIgnoreTimeScale();
    // Set after both tweens were created, so the scale has to be applied as they run and not when
    // they start.
    engine.time().SetTimeScale(0);
    // 40 frames are 0.67 s of real time, enough for the 0.5 s tween that ignores the scale to
    // finish.
    Frames(40);
    EXPECT_EQ(scaled.transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(real.transform().position(), (Vec3{1, 0, 0}));
    engine.time().SetTimeScale(1);
    Frames(40);
    EXPECT_EQ(scaled.transform().position(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, TweensOfADestroyedOrKilledTargetEndWithoutTheirCallback) {
    GameObject& doomed = Make();
    GameObject& killed = Make();
    GameObject& kept = Make();
    int callbacks = 0;
    tween::MoveTo(doomed.transform(), {3, 0, 0}, 0.5f).OnComplete([&] { ++callbacks; });
    tween::ScaleTo(doomed.transform(), {3, 3, 3}, 0.5f).OnComplete([&] { ++callbacks; });
    tween::MoveTo(killed.transform(), {3, 0, 0}, 0.5f).OnComplete([&] { ++callbacks; });
    // The returned reference is kept so that this one tween can be killed by itself. That happens
    // after 5 of its 30 frames, while it is still running.
    el::Tween& single = tween::MoveTo(kept.transform(), {3, 0, 0}, 0.5f);
    single.OnComplete([&] { ++callbacks; });
    Frames(5);
    // Three ways to end a tween early: destroying its object, killing all tweens of an object, and
    // killing the single tween.
    engine.scene().Destroy(doomed);
    engine.tweens().KillTweensOf(killed);
    single.Kill();
    // Twice the full duration, so any tween that survived would have completed and raised the
    // counter.
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0);
    // Killing leaves the object where it had got to; it does not jump to the end value.
    EXPECT_LT(killed.transform().position().x, 3);
}

TEST_F(TweenTest, LocalRotateToTurnsTheShortWayRound) {
    GameObject& arm = Make();
    // From 350 to 10 is 20 degrees forward through 0. Interpolating the plain numbers would
    // instead turn 340 degrees back through 180.
    arm.transform().SetLocalEulerAngles({0, 350, 0});
    tween::LocalRotateTo(arm.transform(), {60, 10, 0}, 0.5f).SetEase(Ease::Linear);
    float minDistanceToZero = 360;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        float yaw = arm.transform().localEulerAngles().y;
        EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << yaw;  // never through 180
        // Distance to 0 around the circle: a yaw of 352 counts as 8, as does a yaw of 8.
        minDistanceToZero = std::min(minDistanceToZero, std::min(yaw, 360 - yaw));
    }
    // 20 degrees over 30 frames is about 0.67 per frame, so some frame falls within 0.34 of zero
    // if the turn really passes through it.
    EXPECT_LT(minDistanceToZero, 0.5f);
    EXPECT_EQ(arm.transform().localEulerAngles(), (Vec3{60, 10, 0}));
}

TEST_F(TweenTest, LookAtEndsFacingTheTarget) {
    GameObject& car = Make({0, 0.5f, 0});
    // The target is 5 along x and 5 along z at the same height, which gives a yaw of 45 and no
    // pitch. 0.35 s is 21 frames, so the first 10 end on the way and the next 20 run past the end.
    tween::LookAt(car.transform(), {5, 0.5f, 5}, 0.35f);
    Frames(10);
    float yawMidway = car.transform().eulerAngles().y;
    EXPECT_GT(yawMidway, 1);
    EXPECT_LT(yawMidway, 44);
    Frames(20);
    Vec3 forward = car.transform().forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(car.transform().eulerAngles(), (Vec3{0, 45, 0}));
}

TEST(Ease, CurvesFollowTheirFormulas) {
    struct Case {
        Ease in, out, inOut;
        float inQuarter;       // the In curve at t = 0.25
        bool inOutSqueezesIn;  // InOut's first half is In at twice the speed, half the height
    };
    // The quarter values come from each formula: quadratic 0.25 squared = 0.0625, cubic 0.015625.
    // For bounce it is 1 minus the Out curve at 0.75, as In is Out mirrored.
    const Case cases[] = {
        {Ease::Linear, Ease::Linear, Ease::Linear, 0.25f, true},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, 1 - std::cos(0.125f * el::kPi), true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.0625f, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.015625f, true},
        // InOutBack overshoots further (s x 1.525), so it is not InBack squeezed.
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, 2.70158f / 64 - 1.70158f / 16, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 1 - (0.03515625f + 0.9375f), true},
    };
    for (const Case& c : cases) {
        // Adds the number of the row's In curve to any failure message, since the checks below are
        // shared by all rows.
        SCOPED_TRACE(static_cast<int>(c.in));
        for (Ease e : {c.in, c.out, c.inOut}) {
            EXPECT_EQ(el::Evaluate(e, 0), 0);
            EXPECT_EQ(el::Evaluate(e, 1), 1);
        }
        EXPECT_NEAR(el::Evaluate(c.in, 0.25f), c.inQuarter, 1e-5f);
        EXPECT_NEAR(el::Evaluate(c.inOut, 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // Out is In played backwards; InOut is In squeezed into the first half.
            EXPECT_NEAR(el::Evaluate(c.out, t), 1 - el::Evaluate(c.in, 1 - t), 1e-5f);
            // For example, the quadratic InOut at 0.3 is In at 0.6 halved: 0.36 / 2 = 0.18.
            // Samples from 0.5 up belong to the second half, where this relation does not apply.
            if (c.inOutSqueezesIn && t < 0.5f) {
                EXPECT_NEAR(el::Evaluate(c.inOut, t), el::Evaluate(c.in, 2 * t) / 2, 1e-5f);
            }
        }
    }
    // Elastic overshoots around its end value and settles on it.
    EXPECT_EQ(el::Evaluate(Ease::OutElastic, 1), 1);
    EXPECT_EQ(el::Evaluate(Ease::InElastic, 0), 0);
    for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f})
        EXPECT_NEAR(el::Evaluate(Ease::OutElastic, t), 1 - el::Evaluate(Ease::InElastic, 1 - t),
                    1e-5f);
    // Both curves pass above 1 before they settle; OutBack at 0.7 is about 1.08. Code that feeds
    // on eased values must therefore not assume they stay between 0 and 1.
    EXPECT_GT(el::Evaluate(Ease::OutElastic, 0.1f), 1);
    EXPECT_GT(el::Evaluate(Ease::OutBack, 0.7f), 1);
}

}  // namespace
