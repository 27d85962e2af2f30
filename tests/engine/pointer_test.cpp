// Pointer events: clicks need a press and a release over the same interactable button, the
// topmost target takes the press, and a taken press is hidden from play.

#include <functional>

#include "ui_fixture.h"

namespace {

using el::Vec2;
using ui_test::UiTest;

/// Records what play sees of the pointer in its per-frame step.
class PlayProbe : public el::Component {
public:
    // Grows by at most one for each update of the probe and is not reset between taps, so a test
    // that taps repeatedly compares it with an earlier reading.
    int pressesSeen = 0;

protected:
    // Polls button 0 the way play code does. A press that the interface took shows up here as a
    // count that stayed where it was.
    void Update() override {
        if (scene().input().GetMouseButtonDown(0))
            ++pressesSeen;
    }
};

// Two buttons at the centre of a 1080x1920 screen: `lower` 400x400, `upper` 200x200 drawn above it
// (a later sibling), both centred at (540, 960).
class PointerTest : public UiTest {
protected:
    // Initialisers run in the order the members are declared, not the order written here.
    // `lowerRect` is therefore created first and becomes the earlier sibling, which leaves `upper`
    // drawn on top.
    PointerTest()
        : lowerRect(Element("lower", {400, 400})),
          upperRect(Element("upper", {200, 200})),
          lower(ClickCounter(lowerRect, lowerClicks)),
          upper(ClickCounter(upperRect, upperClicks)) {
        probe = &engine.scene().CreateObject("play").AddComponent<PlayProbe>();
    }

    // `upper` covers x 440 to 640 and y 860 to 1060; `lower` covers x 340 to 740 and y 760 to
    // 1160.
    static constexpr Vec2 kBoth{540, 960};        // over both buttons
    // 160 above the centre: past the upper button's half height of 100, within the lower one's
    // 200.
    static constexpr Vec2 kLowerOnly{540, 1120};  // over the lower button only
    static constexpr Vec2 kNothing{100, 100};

    // Declared ahead of the buttons so that both counters are already zero when the constructor
    // hands them to ClickCounter.
    int lowerClicks = 0, upperClicks = 0;
    // Keep `lowerRect` before `upperRect`: their declaration order decides which button covers the
    // other.
    el::RectTransform& lowerRect;
    el::RectTransform& upperRect;
    el::Button& lower;
    el::Button& upper;
    PlayProbe* probe = nullptr;
};

TEST_F(PointerTest, TheTopmostButtonTakesTheClickAndPlayDoesNotSeeThePress) {
    Tap(kBoth);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    EXPECT_EQ(probe->pressesSeen, 0);

    Tap(kLowerOnly);
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(probe->pressesSeen, 0);

    // The control for the zeros above: a press over no button does reach the probe, so its silence
    // earlier means that the press was hidden.
    Tap(kNothing);
    EXPECT_EQ(probe->pressesSeen, 1);
    EXPECT_EQ(lowerClicks + upperClicks, 2);
}

TEST_F(PointerTest, AClickNeedsThePressAndTheReleaseOverTheSameButton) {
    // `upper` and `lower` are the clicks expected from one tap. The last row releases at (600,
    // 1000), still inside the upper button, so the two points need not be equal.
    const struct {
        const char* name;
        Vec2 press, release;
        int upper, lower;
    } cases[] = {
        {"press upper, release lower", kBoth, kLowerOnly, 0, 0},
        {"press lower, release upper", kLowerOnly, kBoth, 0, 0},
        {"press outside, release upper", kNothing, kBoth, 0, 0},
        {"press upper, release outside", kBoth, kNothing, 0, 0},
        {"press and release upper", kBoth, {600, 1000}, 1, 0},
    };
    for (const auto& c : cases) {
        // Starting from zero lets each row state plain counts, whatever the rows before it did.
        upperClicks = lowerClicks = 0;
        Tap(c.press, c.release);
        EXPECT_EQ(upperClicks, c.upper) << c.name;
        EXPECT_EQ(lowerClicks, c.lower) << c.name;
    }

    // Dragging off and back before the release still clicks; press and release queued in one
    // frame click once.
    upperClicks = 0;
    // Each move gets frames of its own, so the pointer is really seen leaving the button and
    // coming back while held.
    engine.input().QueuePress(kBoth);
    Frames();
    engine.input().QueueMove(kNothing);
    Frames();
    engine.input().QueueMove(kBoth);
    Frames();
    // The press still belongs to the button after the trip outside; the release that follows
    // therefore counts as a click.
    EXPECT_TRUE(upper.isPressed());
    engine.input().QueueRelease(kBoth);
    Frames();
    engine.input().QueuePress(kBoth);
    engine.input().QueueRelease(kBoth);
    Frames();
    // One click from the drag out and back, one from the press and release queued together.
    EXPECT_EQ(upperClicks, 2);
    EXPECT_FALSE(upper.isPressed());
}

TEST_F(PointerTest, ANonInteractableButtonTakesThePressButDoesNotClick) {
    const struct {
        const char* name;
        std::function<void(el::Button&)> disable;
    } cases[] = {
        {"interactable off", [](el::Button& b) { b.interactable = false; }},
        {"group not interactable",
         [](el::Button& b) {
             b.gameObject().AddComponent<el::CanvasGroup>().interactable = false;
         }},
    };
    // The rows share one pair of buttons, so each must be undone before the next. The click counts
    // are not reset, because zero is expected throughout.
    for (const auto& c : cases) {
        c.disable(upper);
        EXPECT_FALSE(upper.IsInteractable()) << c.name;
        Tap(kBoth);
        EXPECT_EQ(upperClicks, 0) << c.name;
        EXPECT_EQ(lowerClicks, 0) << c.name;  // the dimmed button still covers the lower one
        EXPECT_EQ(probe->pressesSeen, 0) << c.name;

        upper.interactable = true;
        // Only the second row adds a group, hence the null check.
        if (auto* group = upper.gameObject().GetComponent<el::CanvasGroup>())
            engine.scene().Destroy(*group);
        // Destroying a component takes effect at the end of a frame. Without this step the old
        // group would still be on the button when the test goes on.
        Frames();
    }

    // Made non-interactable between press and release (a closing menu): no click.
    engine.input().QueuePress(kBoth);
    Frames();
    // The press has already landed on a working button, so this shows that interactability is
    // checked again at the release.
    upper.interactable = false;
    engine.input().QueueRelease(kBoth);
    Frames();
    EXPECT_EQ(upperClicks, 0);
}

TEST_F(PointerTest, HiddenOrTransparentButtonsLetThePointerThrough) {
    const struct {
        const char* name;
        std::function<void(el::GameObject&)> hide;  // applied to the upper button's object
        // True when the group sits above both buttons: the tap then reaches neither and play sees
        // the press instead.
        bool hidesBoth;
    } cases[] = {
        {"inactive", [](el::GameObject& o) { o.SetActive(false); }, false},
        {"button disabled",
         [](el::GameObject& o) { o.GetComponent<el::Button>()->SetEnabled(false); }, false},
        {"group alpha 0", [](el::GameObject& o) { o.AddComponent<el::CanvasGroup>().alpha = 0; },
         false},
        {"group not blocking",
         [](el::GameObject& o) { o.AddComponent<el::CanvasGroup>().blocksRaycasts = false; },
         false},
        {"group above at alpha 0",
         [](el::GameObject& o) { o.parent()->AddComponent<el::CanvasGroup>().alpha = 0; }, true},
    };
    for (const auto& c : cases) {
        // Both counts carry over from row to row, so the expectations below are measured from
        // here.
        int lowerBefore = lowerClicks, pressesBefore = probe->pressesSeen;
        c.hide(upperRect.gameObject());
        Tap(kBoth);
        EXPECT_EQ(upperClicks, 0) << c.name;
        EXPECT_EQ(lowerClicks, lowerBefore + (c.hidesBoth ? 0 : 1)) << c.name;
        EXPECT_EQ(probe->pressesSeen, pressesBefore + (c.hidesBoth ? 1 : 0)) << c.name;

        // Undoes every way of hiding, whichever row ran. The last row puts its group on the
        // parent, which is why the canvas object is searched as well.
        upperRect.gameObject().SetActive(true);
        upper.SetEnabled(true);
        for (el::GameObject* o : {&upperRect.gameObject(), canvasObject})
            if (auto* group = o->GetComponent<el::CanvasGroup>())
                engine.scene().Destroy(*group);
        Frames();
    }
}

TEST_F(PointerTest, ARaycastTargetImageShieldsWhatLiesBeneath) {
    // Created last, so it lies above both buttons. Stretch() is what lets an element of size zero
    // cover both taps, including the one at (100, 100).
    auto& backdrop = Element("backdrop", {0, 0});
    backdrop.Stretch();
    backdrop.gameObject().AddComponent<el::Image>().raycastTarget = true;
    Tap(kBoth);
    Tap(kNothing);
    EXPECT_EQ(upperClicks + lowerClicks, 0);
    EXPECT_EQ(probe->pressesSeen, 0);

    backdrop.gameObject().GetComponent<el::Image>()->raycastTarget = false;  // only drawn
    Tap(kBoth);
    EXPECT_EQ(upperClicks, 1);
}

TEST_F(PointerTest, ClickTargetsAreTheCentresOfTheScreenRectangles) {
    // Half the usual 1080x1920 screen, so canvas offsets shrink by half: 300 becomes 150 and -500
    // becomes -250. From the screen centre (270, 480) that gives (420, 230).
    engine.input().SetScreenSize(540, 960);
    upperRect.anchoredPosition = {300, -500};
    Vec2 centre = el::ui::ScreenCenter(upper);
    EXPECT_FLOAT_EQ(centre.x, 270 + 150);
    EXPECT_FLOAT_EQ(centre.y, 480 - 250);
    // Tapping the computed point ties the two together: the position reported for a button must
    // also be one that hits it.
    Tap(centre);
    EXPECT_EQ(upperClicks, 1);
}

}  // namespace
