// Layout: the canvas scale rule, anchors, pivot, stretch, scale and rotation about the pivot, and
// the grid, the same on any screen.

#include <cmath>
#include <ostream>

#include "ui_fixture.h"

namespace {

using el::Rect;
using el::Vec2;
using ui_test::UiTest;

// Compares within a hundredth of a pixel, as the scaling leaves small rounding errors in the
// floats.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Position and size are in reference units and the expected rectangle in pixels. Where the anchors
// are apart, size is added to the span between them, so a negative size is an inset.
struct AnchorCase {
    const char* name;
    int screenWidth, screenHeight;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // pixels, origin bottom-left
};

// Found by GoogleTest through the argument's namespace; failures then show the case's name instead
// of its raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the shared fixture, so the table below runs with the same engine, canvas
// and Element helper as the plain tests.
class LayoutTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(LayoutTest, PlacesTheRectangleOnTheScreen) {
    const AnchorCase& c = GetParam();
    engine.input().SetScreenSize(c.screenWidth, c.screenHeight);
    auto& rt = Element("e", c.size, c.position);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    // For TopRightCornerPivot at scale 0.5, the corner (540, 960) moves by (-10, -20) to (530,
    // 940), and 100x50 pixels hang left and down from it, giving (430, 890). For
    // StretchedWithInset the width is (1080 - 100) * 0.5 = 490, which leaves 25 pixels on either
    // side.
    ExpectRect(el::ui::ScreenRect(rt), c.expected);
}

// At 540x960 the scale is 0.5; at 1080x1080 (square, wider than portrait) it is 1080/1920, the
// canvas is 1920 reference units wide, and centred content keeps its size.
INSTANTIATE_TEST_SUITE_P(Anchors, LayoutTest,
                         ::testing::Values(AnchorCase{"CentredReference",
                                                      1080,
                                                      1920,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {440, 910, 200, 100}},
                                           AnchorCase{"CentredHalf",
                                                      540,
                                                      960,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {220, 455, 100, 50}},
                                           AnchorCase{"TopRightCornerPivot",
                                                      540,
                                                      960,
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-20, -40},
                                                      {200, 100},
                                                      {430, 890, 100, 50}},
                                           AnchorCase{"BottomLeftOffset",
                                                      540,
                                                      960,
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {100, 60},
                                                      {80, 80},
                                                      {50, 30, 40, 40}},
                                           AnchorCase{"StretchedWithInset",
                                                      540,
                                                      960,
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {-100, -200},
                                                      {25, 50, 490, 860}},
                                           AnchorCase{"TopBarOnSquare",
                                                      1080,
                                                      1080,
                                                      {0, 1},
                                                      {1, 1},
                                                      {.5f, 1},
                                                      {0, 0},
                                                      {0, 300},
                                                      {0, 1080 - 168.75f, 1080, 168.75f}},
                                           AnchorCase{"CentredOnSquare",
                                                      1080,
                                                      1080,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {1080, 1920},
                                                      {236.25f, 0, 607.5f, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale is the smaller of width over reference width and height over reference height, with
// the reference turned on its side when the screen is wider than tall. 1280x960 gives 0.667 and
// 0.889, so 0.667 is used. A larger scale would push part of the reference area off the screen.
TEST_F(UiTest, TheReferenceAreaAlwaysFitsTheScreenTurnedAsTheScreenIs) {
    const struct {
        int w, h;
        float scale;
        el::Vec2 reference;
    } screens[] = {
        {1080, 1920, 1, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {720, 1920, 720.f / 1080, {1080, 1920}},
        {1080, 1080, 1080.f / 1920, {1080, 1920}},  // square: as upright
        {1920, 1080, 1, {1920, 1080}},
        {1560, 720, 720.f / 1080, {1920, 1080}},  // a phone held sideways keeps its upright scale
        {1280, 960, 1280.f / 1920, {1920, 1080}},
    };
    for (auto s : screens) {
        engine.input().SetScreenSize(s.w, s.h);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.scale) << s.w << "x" << s.h;
        // The canvas size is the screen divided by the scale, so the side that did not set the
        // scale has room to spare: 720x1920 gives 1080x2880 units. The 0.01 allows for rounding.
        EXPECT_GE(canvas->size().x + 0.01f, s.reference.x) << s.w << "x" << s.h;
        EXPECT_GE(canvas->size().y + 0.01f, s.reference.y) << s.w << "x" << s.h;
    }
}

// Keeps two placements on one element and switches the screen between them, without touching the
// element in between.
TEST_F(UiTest, ALandscapePlacementHoldsOnlyOnAScreenWiderThanTall) {
    auto& rt = Element("button", {200, 100}, {0, 300});
    // Given in the order anchors, pivot, position, size: held to the bottom-right corner, 20 units
    // in and 40 up.
    rt.landscape = el::RectTransform::Placement{{1, 0}, {1, 0}, {1, 0}, {-20, 40}, {300, 150}};
    rt.SetLocalScale({2, 2, 1});  // scale stays shared
    engine.input().SetScreenSize(540, 960);
    // Still the upright placement. Canvas scale 0.5 and local scale 2 cancel, so 200x100 units
    // cover as many pixels, centred on (270, 480 + 150).
    ExpectRect(el::ui::ScreenRect(rt), {170, 580, 200, 100});
    engine.input().SetScreenSize(960, 540);
    // The canvas scale is 0.5 again. The pivot is the bottom-right corner, so the doubled size
    // grows left and up from (950, 20).
    ExpectRect(el::ui::ScreenRect(rt), {960 - 10 - 300, 20, 300, 150});
}

// Moves the panel alone and reads the child, whose corner is pinned to the panel's. This shows
// that scale and rotation pass down to children.
TEST_F(UiTest, ChildrenFollowTheirParentAndTurnAboutThePivot) {
    engine.input().SetScreenSize(540, 960);
    auto& panel = Element("panel", {400, 400}, {100, 0});
    auto& child = Element("child", {100, 50}, {0, 0}, &panel.gameObject());
    child.anchorMin = child.anchorMax = child.pivot = {0, 0};  // the panel's bottom-left corner
    // Panel: centre (540+100, 960) in reference units -> (320, 480) px, 200 px wide.
    ExpectRect(el::ui::ScreenRect(child), {220, 380, 50, 25});

    panel.SetLocalScale({2, 2, 1});  // about the panel's centre
    // The panel now covers 400 pixels around (320, 480), so its corner is at (120, 280), and the
    // child doubles along with it.
    ExpectRect(el::ui::ScreenRect(child), {120, 280, 100, 50});

    // Scale is reset first, so that the next numbers come from the rotation alone.
    panel.SetLocalScale({1, 1, 1});
    panel.SetLocalRotation(90);  // counter-clockwise: the bottom-left corner swings to bottom-right
    Rect turned = el::ui::ScreenRect(child);
    // The corner offset (-100, -100) turns to (100, -100), which is (420, 380) on screen. The
    // child's width now runs up and its height runs left, so the rectangle around it is 25 wide
    // and 50 tall and starts at 395.
    ExpectRect(turned, {420 - 25, 380, 25, 50});
    EXPECT_EQ(panel.localRotation(), 90);
}

// The children are made with a size and position that the grid must override, so a child the grid
// missed would stand out.
TEST_F(UiTest, GridPlacesActiveChildrenInRowsOfCells) {
    auto& gridRect = Element("grid", {1000, 1000});  // 40..1040 x 460..1460 in pixels at scale 1
    auto& grid = gridRect.gameObject().AddComponent<el::GridLayoutGroup>();
    grid.cellSize = {200, 100};
    grid.spacing = {20, 10};
    grid.columns = 3;
    grid.alignment = el::Alignment::UpperLeft;
    std::vector<el::RectTransform*> items;
    for (int i = 0; i < 5; ++i)
        items.push_back(&Element("item", {5, 5}, {999, 999}, &gridRect.gameObject()));
    items[1]->gameObject().SetActive(false);  // leaves no hole

    // Rows fill from the top: 1460 - 100 = 1360 for the first, then 10 of spacing and another 100
    // down for the second. Columns are 220 apart.
    const Rect expected[] = {
        {40, 1360, 200, 100}, {260, 1360, 200, 100}, {480, 1360, 200, 100}, {40, 1250, 200, 100}};
    // Indices into items with the inactive one left out. Item 2 takes the second cell, and item 4
    // begins the second row.
    const int shown[] = {0, 2, 3, 4};
    for (int k = 0; k < 4; ++k)
        ExpectRect(el::ui::ScreenRect(*items[shown[k]]), expected[k]);

    grid.alignment = el::Alignment::UpperCenter;  // three columns of 200 + two gaps = 640 wide
    // The spare 360 units are split evenly, which puts the left edge at 40 + 180.
    ExpectRect(el::ui::ScreenRect(*items[0]), {220, 1360, 200, 100});

    grid.columns = 0;  // as many as the 1000 units hold: four, so the four shown make one row
    // Four cells and three gaps take 860 units, while five would need 1080. Half of the remaining
    // 140 puts the first cell at 40 + 70, and the fourth starts 660 further on.
    ExpectRect(el::ui::ScreenRect(*items[0]), {110, 1360, 200, 100});
    ExpectRect(el::ui::ScreenRect(*items[4]), {770, 1360, 200, 100});
}

// With no canvas above it there is no scale to work with, so the result is an all-zero rectangle
// and not an error.
TEST_F(UiTest, ObjectsOutsideACanvasHaveNoScreenRectangle) {
    el::GameObject& loose = engine.scene().CreateObject("loose");
    loose.AddComponent<el::RectTransform>();
    ExpectRect(el::ui::ScreenRect(loose), {});
}

}  // namespace
