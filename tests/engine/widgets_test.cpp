// Button listeners, canvas-group opacity down the hierarchy, the interface tweens and the
// immediate-mode GUI button on the headless face.

#include <string>
#include <vector>

#include "engine/ui_layout.h"
#include "platform/gui.h"
#include "ui_fixture.h"

namespace {

using el::Vec2;
using ui_test::UiTest;

// Tests interface behaviour from the listener list of a button up to whole gestures on a laid-out
// screen. The listener tests use a bare event object and need no engine. The others build elements
// with the UiTest fixture, then either lay the scene out and read opacities, run tweens over
// frames, or queue presses and releases. Input and GUI passes take effect only when a frame runs,
// so every queued gesture is followed by one.
TEST(ButtonClickedEventTest, CodeListenersGoWithoutTouchingTheConfiguredOnes) {
    el::ButtonClickedEvent onClick;
    std::vector<std::string> calls;
    onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    // The returned handle is what RemoveListener takes to drop just this listener.
    auto first = onClick.AddListener([&] { calls.push_back("first"); });
    onClick.AddListener([&] { calls.push_back("second"); });

    onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "first", "second"}));

    calls.clear();
    onClick.RemoveListener(first);
    onClick.RemoveListener(first);  // twice is harmless
    onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "second"}));

    // The menus' rewiring: remove what code added, add the new action.
    calls.clear();
    onClick.RemoveAllListeners();
    onClick.AddListener([&] { calls.push_back("last"); });
    onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "last"}));
    // Only the listener added by code is counted here; the persistent one has its own count and
    // survived RemoveAllListeners.
    EXPECT_EQ(onClick.listenerCount(), 1);
    EXPECT_EQ(onClick.persistentListenerCount(), 1);
}

TEST(ButtonClickedEventTest, AListenerMayRewireTheButtonWhileItIsClicked) {
    el::ButtonClickedEvent onClick;
    int old = 0, fresh = 0;
    onClick.AddListener([&] {
        ++old;
        // The running listener removes itself and adds its successor in the middle of Invoke. The
        // call in progress must neither break on the changed list nor reach the new entry.
        onClick.RemoveAllListeners();
        onClick.AddListener([&] { ++fresh; });
    });
    onClick.Invoke();
    EXPECT_EQ(old, 1);
    EXPECT_EQ(fresh, 0);  // counts from the next click
    onClick.Invoke();
    EXPECT_EQ(old, 1);
    EXPECT_EQ(fresh, 1);
}

TEST_F(UiTest, CanvasGroupOpacityMultipliesDownTheHierarchy) {
    auto& panel = Element("panel", {500, 500});
    auto& row = Element("row", {400, 100}, {}, &panel.gameObject());
    auto& label = Element("label", {100, 50}, {}, &row.gameObject());
    auto& sibling = Element("sibling", {100, 50}, {}, &panel.gameObject());
    panel.gameObject().AddComponent<el::CanvasGroup>().alpha = 0.5f;
    row.gameObject().AddComponent<el::CanvasGroup>().alpha = 0.4f;

    // Lays the scene out afresh on each call, so changes made between two checks show up. An
    // object missing from the result gives -1, which cannot be mistaken for an opacity.
    auto alphaOf = [&](const el::RectTransform& rt) {
        for (const el::UiElement& e : el::ui::LayOut(engine.scene(), 1080, 1920))
            if (e.object == &rt.gameObject())
                return e.alpha;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(alphaOf(panel), 0.5f);
    // 0.5 from the panel times 0.4 from the row. The label has no group of its own and takes the
    // row's product, while the sibling is outside the row and keeps 0.5.
    EXPECT_FLOAT_EQ(alphaOf(row), 0.2f);
    EXPECT_FLOAT_EQ(alphaOf(label), 0.2f);
    EXPECT_FLOAT_EQ(alphaOf(sibling), 0.5f);

    row.gameObject().GetComponent<el::CanvasGroup>()->SetEnabled(false);  // a switched-off group
    EXPECT_FLOAT_EQ(alphaOf(label), 0.5f);
    panel.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(alphaOf(label), -1);  // not laid out at all
}

TEST_F(UiTest, InterfaceTweensAnimateAnchoredPositionOpacityAndFill) {
    auto& rt = Element("panel", {500, 500}, {0, -400});
    auto& group = rt.gameObject().AddComponent<el::CanvasGroup>();
    auto& image = rt.gameObject().AddComponent<el::Image>();
    image.fillAmount = 0;
    group.alpha = 0;
    bool moved = false;
    el::ui::AnchorPosTo(rt, {100, 200}, 0.5f).SetEase(el::Ease::Linear).OnComplete([&] {
        moved = true;
    });
    el::ui::FadeTo(group, 1, 0.5f).SetEase(el::Ease::Linear).SetIgnoreTimeScale();
    el::ui::FillTo(image, 0.75f, 0.5f).SetEase(el::Ease::Linear);
    el::ui::ScaleTo(rt, {2, 2, 1}, 0.5f);
    el::ui::RotateTo(rt, 350, 0.5f);

    engine.time().SetTimeScale(0);  // a paused game: only the fade runs on
    // 15 frames are 0.25 s, half of the fade, hence an opacity near 0.5. The move has had no
    // scaled time and still stands at its start.
    Frames(15);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_EQ(rt.anchoredPosition, (Vec2{0, -400}));

    engine.time().SetTimeScale(1);
    // The scaled tweens need 30 frames from here, as none of their time passed during the pause.
    Frames(40);
    EXPECT_TRUE(moved);
    EXPECT_EQ(rt.anchoredPosition, (Vec2{100, 200}));
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.75f);
    EXPECT_EQ(rt.localScale(), (el::Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(rt.localRotation(), 350);
}

// The developer panel's shape: three buttons, origin at the top-left of a 1080x1920 screen.
class GuiPanel : public el::Component {
public:
    std::vector<std::string> pressed;

protected:
    void OnGUI() override {
        // Leaves 50 pixels free on both sides: on a width of 1080 the buttons are 980 wide and
        // reach from 50 to 1030.
        float w = static_cast<float>(scene().input().screenWidth() - 100);
        // The buttons are declared anew in every GUI pass, and the call returns true in the pass
        // that answers a click. From the top, Banner covers 50 to 250, Full 250 to 450 and
        // FulRewarded 500 to 700.
        if (el::gui::Button({50, 50, w, 200}, "Banner"))
            pressed.push_back("Banner");
        if (el::gui::Button({50, 250, w, 200}, "Full"))
            pressed.push_back("Full");
        if (el::gui::Button({50, 500, w, 200}, "FulRewarded"))
            pressed.push_back("FulRewarded");
    }
};

TEST_F(UiTest, ImmediateGuiButtonsAnswerOnTheReleaseAndShieldWhatLiesBeneath) {
    auto& panel = engine.scene().CreateObject("AdTest").AddComponent<GuiPanel>();
    int canvasClicks = 0;
    // Positions count upwards from the canvas centre: 960 + 610 = 1570 from the bottom, which is
    // 350 from the top. With a height of 400 the element covers 150 to 550, and so all of Full.
    auto& under = Element("under", {1080, 400}, {0, 1920 / 2 - 350});  // beneath "Full"
    ClickCounter(under, canvasClicks);
    Frames();  // the panel's buttons exist from the first GUI pass on

    // GUI rectangles count y down from the top, pointer positions up from the bottom. A y of 350
    // becomes 1920 - 350 = 1570.
    auto screen = [](float xTopLeft, float yTopLeft) { return Vec2{xTopLeft, 1920 - yTopLeft}; };
    engine.input().QueuePress(screen(500, 350));
    Frames();
    EXPECT_TRUE(panel.pressed.empty());  // nothing on the press
    engine.input().QueueRelease(screen(500, 350));
    Frames();
    EXPECT_EQ(panel.pressed, (std::vector<std::string>{"Full"}));
    EXPECT_EQ(canvasClicks, 0);

    // A click needs press and release on the same button, though not at the same point: the
    // FulRewarded case drags from near one corner to the opposite one. At y = 250, where two
    // buttons meet, the top edge is part of a button and the bottom edge is not.
    const struct {
        const char* name;
        Vec2 press, release;
        std::vector<std::string> expected;
    } cases[] = {
        {"the 50-pixel gap", screen(500, 470), screen(500, 470), {}},
        {"press Banner, release Full", screen(500, 100), screen(500, 300), {}},
        {"FulRewarded", screen(60, 690), screen(1020, 510), {"FulRewarded"}},
        {"lower edge of Banner belongs to Full", screen(500, 250), screen(500, 250), {"Full"}},
    };
    for (const auto& c : cases) {
        // The list grows across clicks, so it is emptied to leave only what this case adds.
        panel.pressed.clear();
        Tap(c.press, c.release);
        EXPECT_EQ(panel.pressed, c.expected) << c.name;
    }
}

}  // namespace
