// Menu elements' tweens: the reset on enable, the button locked while they play, the rest
// position, and the longest closing tween deciding when a menu disappears.

#include <vector>

#include "menu_fixture.h"
#include "ui/tween_ui.h"

namespace {

using exitlane::AnimationTypes;
using exitlane::Menu;
using exitlane::MenuController;
using exitlane::MenuType;
using exitlane::TweenStat;
using exitlane::TweenUI;
using ui_test::MenuTest;

// Easing is linear, so a tween's value at a given frame is in plain proportion to the time
// elapsed. Fade stats carry the alpha in x and leave y and z at zero.
TweenStat Stat(AnimationTypes type, el::Vec3 from, el::Vec3 to, float duration, float delay = 0) {
    TweenStat stat;
    stat._animationType = type;
    stat._from = from;
    stat._to = to;
    stat._duration = duration;
    stat._delay = delay;
    stat._easeType = el::Ease::Linear;
    return stat;
}

// Each test builds its menus, then their elements, and only then the controller and the first
// OpenMenu, so tween settings changed after AddElement still count when the element first wakes.
// Times are counted in frames of 1/60 s: a 0.2 s tween takes 12 frames, a 0.5 s one 30.
class MenuAnimationTest : public MenuTest {
protected:
    /// An element of `menu` with its tweens, listed in the menu's closing animation. The menu is
    /// hidden, as registration would leave it, so the element first wakes when the menu opens.
    TweenUI& AddElement(Menu& menu, const char* name, TweenStat onEnable, TweenStat onDisable,
                        bool button = false) {
        menu.gameObject().SetActive(false);
        el::GameObject& go = engine.scene().Instantiate(
            [&](el::GameObject& root) {
                el::ui::RectTransformOf(root).Pin({0.5f, 0.5f}, {300, 100});
                // The rest position is deliberately not zero: Move stats are offsets from it, so a
                // start of {0, -300} puts the element at {40, -100}, and a tween that took them as
                // absolute positions would be noticed.
                el::ui::RectTransformOf(root).anchoredPosition = {40, 200};
                if (button)
                    root.AddComponent<el::Button>();
                auto& tween = root.AddComponent<TweenUI>();
                tween._onEnable = onEnable;
                tween._onDisable = onDisable;
            },
            name, &menu.gameObject());
        auto* tween = go.GetComponent<TweenUI>();
        // The menu must already carry a MenuAnimation, as the result is used without a check. The
        // listing matters for closing: the menu waits for the tweens of the elements in this list.
        menu.gameObject().GetComponent<exitlane::MenuAnimation>()->_objectToAnimate.push_back(
            tween);
        return *tween;
    }

    static el::RectTransform& RectOf(TweenUI& element) {
        return *element.gameObject().GetComponent<el::RectTransform>();
    }
};

// The panel needs 0.1 s of delay plus 0.3 s of fade, 0.4 s in all, and the title 0.5 s without
// delay. The menu must therefore wait 30 frames: it is still shown after 27 and gone after 31.
TEST_F(MenuAnimationTest, TheLongestClosingTweenDecidesWhenTheMenuDisappears) {
    Menu& main = AddMenu(MenuType::Main, "Main Menu");
    Menu& setting = AddMenu(MenuType::Setting, "Setting Menu", true);
    TweenStat fadeIn = Stat(AnimationTypes::Fade, {0, 0, 0}, {1, 0, 0}, 0.2f);
    AddElement(setting, "panel", fadeIn,
               Stat(AnimationTypes::Fade, {1, 0, 0}, {0, 0, 0}, 0.3f, 0.1f));
    AddElement(setting, "title", fadeIn, Stat(AnimationTypes::Scale, {1, 1, 1}, {0, 0, 0}, 0.5f));
    MenuController& controller = MakeController({&main, &setting});
    controller.OpenMenu(MenuType::Main);
    controller.OpenMenu(MenuType::Setting);
    // Half a second lets both 0.2 s opening tweens finish, so the closing is timed from a settled
    // menu.
    Frames(30);

    controller.CloseMenu();
    EXPECT_EQ(controller.GetCurrentMenu(), MenuType::Main) << "the type changes at once";
    Frames(27);  // 0.45 s: past the panel's 0.4 s, not yet the title's 0.5 s
    EXPECT_TRUE(Shown(setting));
    Frames(4);
    EXPECT_FALSE(Shown(setting));
    EXPECT_TRUE(Shown(main));
}

// With nothing to wait for, the hiding is still left to the next frame and not done inside
// CloseMenu, so the menu is shown right after the call.
TEST_F(MenuAnimationTest, AMenuWithoutAnimatedElementsGoesOnTheNextFrame) {
    Menu& exit = AddMenu(MenuType::Exit, "Exit Menu", true);
    MenuController& controller = MakeController({&exit});
    controller.OpenMenu(MenuType::Exit);
    controller.CloseMenu();
    EXPECT_TRUE(Shown(exit));
    Frames();
    EXPECT_FALSE(Shown(exit));
}

TEST_F(MenuAnimationTest, TimeScaleZeroHoldsTheMenuWhileRealTimeTweensStillPlay) {
    Menu& setting = AddMenu(MenuType::Setting, "Setting Menu", true);
    // An enable fade from 1 to 1 with no duration leaves the panel fully opaque, so the alpha of 0
    // checked later can only come from the closing tween.
    TweenUI& panel =
        AddElement(setting, "panel", Stat(AnimationTypes::Fade, {1, 0, 0}, {1, 0, 0}, 0),
                   Stat(AnimationTypes::Fade, {1, 0, 0}, {0, 0, 0}, 0.2f));
    panel._ignoreTimeScale = true;
    MenuController& controller = MakeController({&setting});
    controller.OpenMenu(MenuType::Setting);
    Frames(2);

    engine.time().SetTimeScale(0);
    controller.CloseMenu();
    // A full second of real time is five times the panel's fade, yet no game time passes.
    Frames(60);
    EXPECT_EQ(panel.gameObject().GetComponent<el::CanvasGroup>()->alpha, 0) << "faded on real time";
    EXPECT_TRUE(Shown(setting)) << "the hiding counts game time";
    engine.time().SetTimeScale(1);
    // The whole 0.2 s wait is still ahead once time runs again: 12 frames, and one to spare.
    Frames(13);
    EXPECT_FALSE(Shown(setting));
}

// The 0.3 s enable tween takes 18 frames, so the button is still locked after 10 and free after
// 20. Both locks are checked before a frame has run, since a click must not get through in
// between.
TEST_F(MenuAnimationTest, ButtonIsLockedWhileItsEnableTweenPlaysAndFromTheClose) {
    Menu& menu = AddMenu(MenuType::Main, "Main Menu", true);
    TweenUI& start =
        AddElement(menu, "start", Stat(AnimationTypes::Scale, {0, 0, 0}, {1, 1, 1}, 0.3f),
                   Stat(AnimationTypes::Scale, {1, 1, 1}, {0, 0, 0}, 0.2f), true);
    el::Button& button = *start.gameObject().GetComponent<el::Button>();
    MenuController& controller = MakeController({&menu});

    controller.OpenMenu(MenuType::Main);
    EXPECT_FALSE(button.interactable);
    Frames(10);
    EXPECT_FALSE(button.interactable);
    Frames(10);
    EXPECT_TRUE(button.interactable) << "unlocked when the enable tween completes";

    controller.CloseMenu();
    EXPECT_FALSE(button.interactable);
    Frames(20);
    EXPECT_FALSE(Shown(menu));
    EXPECT_FALSE(button.interactable) << "stays locked until the next enable tween ends";
}

TEST_F(MenuAnimationTest, EnableUndoesWhatTheClosingTweensLeftAndStartsFromItsOwnStart) {
    Menu& menu = AddMenu(MenuType::Main, "Main Menu", true);
    TweenUI& fade =
        AddElement(menu, "fade", Stat(AnimationTypes::Fade, {0.2f, 0, 0}, {1, 0, 0}, 0.2f),
                   Stat(AnimationTypes::Fade, {1, 0, 0}, {0, 0, 0}, 0.2f));
    TweenUI& slide =
        AddElement(menu, "slide", Stat(AnimationTypes::Move, {0, -300, 0}, {0, 0, 0}, 0.2f),
                   Stat(AnimationTypes::Move, {0, 0, 0}, {500, 0, 0}, 0.2f));
    TweenUI& pop =
        AddElement(menu, "pop", Stat(AnimationTypes::Scale, {0.5f, 0.5f, 1}, {1, 1, 1}, 0.2f),
                   Stat(AnimationTypes::Scale, {1, 1, 1}, {0, 0, 0}, 0.2f));
    MenuController& controller = MakeController({&menu});
    controller.OpenMenu(MenuType::Main);
    // No frame has run yet: the start values are in place when OpenMenu returns, so the menu is
    // never drawn at its rest state first.
    EXPECT_EQ(fade.gameObject().GetComponent<el::CanvasGroup>()->alpha, 0.2f);
    EXPECT_EQ(RectOf(slide).anchoredPosition, (el::Vec2{40, -100}));
    EXPECT_EQ(RectOf(pop).localScale(), (el::Vec3{0.5f, 0.5f, 1}));
    Frames(15);
    EXPECT_EQ(RectOf(slide).anchoredPosition, (el::Vec2{40, 200}));

    controller.CloseMenu();
    Frames(15);
    ASSERT_FALSE(Shown(menu));
    // The closing move ends at its offset from rest, 40 + 500 = 540, and stays there while the
    // menu is hidden. The next opening has to undo it.
    EXPECT_EQ(RectOf(slide).anchoredPosition, (el::Vec2{540, 200}));
    EXPECT_EQ(RectOf(pop).localScale(), (el::Vec3{0, 0, 0}));

    // An element that plays no enable tween is still put back.
    fade._setOnEnable = slide._setOnEnable = pop._setOnEnable = false;
    controller.OpenMenu(MenuType::Main);
    EXPECT_EQ(fade.gameObject().GetComponent<el::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(RectOf(slide).anchoredPosition, (el::Vec2{40, 200}));
    EXPECT_EQ(RectOf(pop).localScale(), (el::Vec3{1, 1, 1}));
    // No tween is running, so the values above were set directly by the reset.
    EXPECT_EQ(engine.tweens().activeCount(), 0);
}

// Each round leaves the element 300 below its rest position. Were the rest position read again at
// each opening, the error would add up over the rounds and the last opening would end far too low.
TEST_F(MenuAnimationTest, ClosingDuringTheSlideInKeepsTheElementsRestPosition) {
    Menu& menu = AddMenu(MenuType::Main, "Main Menu", true);
    TweenUI& slide =
        AddElement(menu, "slide", Stat(AnimationTypes::Move, {0, -300, 0}, {0, 0, 0}, 0.5f),
                   Stat(AnimationTypes::Move, {0, 0, 0}, {0, -300, 0}, 0.2f));
    MenuController& controller = MakeController({&menu});
    for (int round = 0; round < 3; ++round) {
        controller.OpenMenu(MenuType::Main);
        Frames(10);  // a third of the way up
        controller.CloseMenu();
        Frames(15);
    }
    controller.OpenMenu(MenuType::Main);
    Frames(40);
    EXPECT_EQ(RectOf(slide).anchoredPosition, (el::Vec2{40, 200}));
}

// The back key a third time while the leave question is still closing: the question comes back
// and stays, whole and answerable, and the next back key closes it again.
TEST_F(MenuAnimationTest, AMenuOpenedAgainWhileClosingStaysShown) {
    Menu& main = AddMenu(MenuType::Main, "Main Menu");
    Menu& exit = AddMenu(MenuType::Exit, "Exit Menu", true);
    TweenUI& card =
        AddElement(exit, "card", Stat(AnimationTypes::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.3f),
                   Stat(AnimationTypes::Scale, {1, 1, 1}, {0, 0, 1}, 0.2f), true);
    MenuController& controller = MakeController({&main, &exit});
    controller.OpenMenu(MenuType::Main);
    Frames();
    // The key is only queued, so a frame has to run before the controller acts on it.
    auto back = [&] {
        engine.input().QueueBack();
        Frames();
    };
    back();
    Frames(30);
    back();
    Frames(5);  // a quarter of the way through the closing
    ASSERT_TRUE(Shown(exit));
    back();
    EXPECT_EQ(controller.GetStack(), (std::vector{MenuType::Main, MenuType::Exit}));

    // These 0.5 s also cover the whole 0.3 s opening tween, so the card's scale and its button can
    // be checked in their final state.
    Frames(30);  // well past the end the closing would have had
    EXPECT_TRUE(Shown(exit)) << "the closing called off must not hide the reopened menu";
    EXPECT_EQ(RectOf(card).localScale(), (el::Vec3{1, 1, 1})) << "the opening played to its end";
    EXPECT_TRUE(card.gameObject().GetComponent<el::Button>()->interactable);

    back();
    Frames(15);
    EXPECT_FALSE(Shown(exit));
    EXPECT_EQ(controller.GetStack(), std::vector{MenuType::Main});
}

TEST_F(MenuAnimationTest, ElementWithoutEnableTweenLeavesItsButtonAlone) {
    Menu& menu = AddMenu(MenuType::Main, "Main Menu");
    TweenStat still = Stat(AnimationTypes::Fade, {0, 0, 0}, {1, 0, 0}, 0.3f);
    // Both tweens are fades, so an enable tween played by mistake would show in the element's
    // CanvasGroup as well as in its locked button.
    TweenUI& element = AddElement(menu, "restart", still, still, true);
    element._setOnEnable = false;
    MenuController& controller = MakeController({&menu});
    controller.OpenMenu(MenuType::Main);
    EXPECT_TRUE(element.gameObject().GetComponent<el::Button>()->interactable);
    // AddElement adds no CanvasGroup, so its absence shows that no fade was prepared for this
    // element.
    EXPECT_EQ(element.gameObject().GetComponent<el::CanvasGroup>(), nullptr);
}

}  // namespace
