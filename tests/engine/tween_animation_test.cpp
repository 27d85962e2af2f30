// The tween animation placed on an element: played on demand or on enable, every play from the
// start, moves relative to the rest position.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace {

using Kind = el::TweenAnimation::Kind;

// Plays scale, move and fade animations on objects built in a running scene and reads the
// resulting transform or opacity after a set number of frames. Make builds the object and its
// animation, Rect reaches the transform that the animation drives, and Frames advances the engine
// by sixtieths of a second. Make fixes the duration at 0.5 s with a linear ease, so a full play
// takes 30 frames and values on the way can be worked out by hand.
class TweenAnimationTest : public ::testing::Test {
protected:
    el::TweenAnimation& Make(Kind kind, el::Vec3 from, el::Vec3 to, bool autoPlay = false) {
        // The fields are filled in the setup callback, not after Instantiate returns, so that an
        // animation with autoPlay already has its values when it is enabled.
        el::GameObject& go = engine.scene().Instantiate(
            [&](el::GameObject& root) {
                el::ui::RectTransformOf(root).anchoredPosition = {100, 50};
                auto& animation = root.AddComponent<el::TweenAnimation>();
                animation.kind = kind;
                animation.from = from;
                animation.to = to;
                animation.duration = 0.5f;
                animation.ease = el::Ease::Linear;
                animation.autoPlay = autoPlay;
            },
            "badge");
        return *go.GetComponent<el::TweenAnimation>();
    }

    static el::RectTransform& Rect(el::TweenAnimation& a) {
        return *a.gameObject().GetComponent<el::RectTransform>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0 / 60);
    }

    el::Engine engine;
};

TEST_F(TweenAnimationTest, EveryPlayStartsOverFromTheStartValue) {
    el::TweenAnimation& pop = Make(Kind::Scale, {0.2f, 0.2f, 1}, {1, 1, 1});
    EXPECT_FALSE(pop.isPlaying()) << "waits for Play unless it plays on enable";
    EXPECT_EQ(Rect(pop).localScale(), (el::Vec3{1, 1, 1}));

    pop.Play();
    EXPECT_EQ(Rect(pop).localScale(), (el::Vec3{0.2f, 0.2f, 1}));
    Frames(15);
    // 15 of 30 frames is half way: 0.2 + 0.8 / 2 = 0.6.
    EXPECT_NEAR(Rect(pop).localScale().x, 0.6f, 0.02f);
    pop.Play();
    EXPECT_EQ(Rect(pop).localScale(), (el::Vec3{0.2f, 0.2f, 1}));
    // Ten frames into the new run the scale is about 0.2 + 0.8 / 3 = 0.47. The first run, had it
    // gone on, would be at 25 frames and about 0.87.
    Frames(10);
    EXPECT_LT(Rect(pop).localScale().x, 0.6f) << "the earlier run no longer pulls it along";
    Frames(25);
    EXPECT_EQ(Rect(pop).localScale(), (el::Vec3{1, 1, 1}));
    EXPECT_FALSE(pop.isPlaying());
}

TEST_F(TweenAnimationTest, MovesAreOffsetsFromTheRestPositionAndFadesAddTheirGroup) {
    el::TweenAnimation& slide = Make(Kind::Move, {0, -80, 0}, {0, 0, 0});
    slide.Play();
    Frames(40);
    // The second play must start at 50 - 80 = -30 again, which shows that the first one left the
    // rest position unchanged.
    slide.Play();
    EXPECT_EQ(Rect(slide).anchoredPosition, (el::Vec2{100, -30}));
    Frames(40);
    EXPECT_EQ(Rect(slide).anchoredPosition, (el::Vec2{100, 50}));

    // Make adds no CanvasGroup, so the one found below comes from the animation. The fade goes
    // from 0 to 1, the x parts of the two vectors.
    el::TweenAnimation& fade = Make(Kind::Fade, {0, 0, 0}, {1, 0, 0}, true);
    auto* group = fade.gameObject().GetComponent<el::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "played on enable";
    EXPECT_EQ(group->alpha, 0);
    Frames(40);
    EXPECT_EQ(group->alpha, 1);
}

}  // namespace
