// The interface as the desktop face draws it: read back from an off-screen framebuffer and
// checked where the layout puts each widget, on a private X server.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/offscreen.h"
#include "desktop/png_writer.h"
#include "engine/engine.h"
#include "platform/gui.h"
#include "platform/ui.h"
#include "render/ui_pictures.h"
#include "render/ui_renderer.h"
#include "sdl/window.h"
#include "support/xvfb.h"

namespace {

using el::Color;
using el::Vec2;
using el::render::PixelSize;

constexpr int kWidth = 540, kHeight = 960;  // the canvas scale is 0.5

class UiDrawingTest : public exitlane::testing::XvfbTest {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped())
            return;
        auto opened = el::sdl::Window::Open({.width = kWidth, .height = kHeight, .hidden = true});
        ASSERT_TRUE(opened) << opened.error();
        window = std::move(*opened);
        auto ready = renderer.Init();
        ASSERT_TRUE(ready) << ready.error();
        auto made = el::desktop::OffscreenTarget::Create({kWidth, kHeight});
        ASSERT_TRUE(made) << made.error();
        target = std::move(*made);
        engine.input().SetScreenSize(kWidth, kHeight);
        canvasObject = &engine.scene().CreateObject("Canvas");
        canvasObject->AddComponent<el::Canvas>();
    }

    el::GameObject& Element(const std::string& name, Vec2 size, Vec2 position,
                            el::GameObject* parent = nullptr) {
        el::GameObject& go = engine.scene().CreateObject(name, parent ? parent : canvasObject);
        auto& rt = go.AddComponent<el::RectTransform>();
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        return go;
    }

    el::Image& Box(const std::string& name, Vec2 size, Vec2 position, Color color) {
        auto& image = Element(name, size, position).AddComponent<el::Image>();
        image.color = color;
        return image;
    }

    /// Steps frames, drawing the interface over a black screen in each (button looks settle).
    el::render::Picture Draw(int frames = 12) {
        engine.SetRenderPass([&] {
            target->Bind();
            glViewport(0, 0, kWidth, kHeight);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            renderer.Draw(engine.scene(), kWidth, kHeight);
        });
        for (int i = 0; i < frames; ++i)
            engine.Frame(1.0 / 60);
        engine.SetRenderPass(nullptr);
        auto picture = target->Read();
        if (const char* out = std::getenv("EXITLANE_UI_PICTURE"))
            el::desktop::WritePng(out, picture);
        return picture;
    }

    /// The colour at a screen point (origin bottom-left, like the layout).
    static Color At(const el::render::Picture& p, Vec2 point) {
        int x = static_cast<int>(point.x), y = kHeight - 1 - static_cast<int>(point.y);
        const auto* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }

    static void ExpectColor(Color actual, Color expected, const char* where) {
        EXPECT_NEAR(actual.r, expected.r, 0.03f) << where;
        EXPECT_NEAR(actual.g, expected.g, 0.03f) << where;
        EXPECT_NEAR(actual.b, expected.b, 0.03f) << where;
    }

    std::unique_ptr<el::sdl::Window> window;
    el::render::UiRenderer renderer;
    std::unique_ptr<el::desktop::OffscreenTarget> target;
    el::Engine engine;
    el::GameObject* canvasObject = nullptr;
};

TEST_F(UiDrawingTest, RectanglesLandWhereTheLayoutPutsThem) {
    Box("red", {200, 200}, {-300, 600}, {1, 0, 0, 1});
    auto& pill = Box("pill", {400, 100}, {200, 600}, {0, 0, 1, 1});
    pill.cornerRadius = 50;
    auto& bar = Box("bar", {800, 60}, {0, 0}, {0, 1, 0, 1});
    bar.fillAmount = 0.5f;
    auto& faded = Box("faded", {200, 200}, {0, -600}, {1, 1, 1, 1});
    faded.gameObject().AddComponent<el::CanvasGroup>().alpha = 0.5f;

    auto picture = Draw();
    const struct {
        const char* where;
        Vec2 point;
        Color color;
    } checks[] = {
        {"red centre", {120, 780}, {1, 0, 0, 1}},
        {"red inside its corner", {270 - 150 - 48, 480 + 300 - 48}, {1, 0, 0, 1}},
        {"just left of red", {270 - 150 - 54, 780}, {0, 0, 0, 1}},
        {"pill middle", {270 + 100, 780}, {0, 0, 1, 1}},
        {"outside the pill's rounded corner", {270 + 100 - 98, 780 + 23}, {0, 0, 0, 1}},
        {"filled half of the bar", {270 - 150, 480}, {0, 1, 0, 1}},
        {"empty half of the bar", {270 + 150, 480}, {0, 0, 0, 1}},
        {"half-transparent white", {270, 180}, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& c : checks)
        ExpectColor(At(picture, c.point), c.color, c.where);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1) << "shapes without a picture go out together";
}

TEST_F(UiDrawingTest, TextPicturesAndDimmedButtonsAreDrawn) {
    Box("paper", {1000, 300}, {0, 500}, {1, 1, 1, 1});
    auto& label = Element("label", {1000, 300}, {0, 500}).AddComponent<el::Text>();
    label.text = "EXIT LANE";
    label.fontSize = 120;
    label.color = {0, 0, 0, 1};
    label.bold = true;

    auto& live = Box("live", {300, 300}, {-250, -300}, {1, 1, 1, 1});
    live.gameObject().AddComponent<el::Button>();
    auto& dimmed = Box("dimmed", {300, 300}, {250, -300}, {1, 1, 1, 1});
    dimmed.gameObject().AddComponent<el::Button>().interactable = false;
    auto& coin = Box("coin", {300, 300}, {0, -700}, {1, 1, 1, 1});
    coin.picture = "coin";

    auto picture = Draw();
    // Dark glyph pixels inside the paper, around its middle row.
    int dark = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 680; y < 780; ++y)
            dark += At(picture, {float(x), float(y)}).r < 0.3f ? 1 : 0;
    EXPECT_GT(dark, 800);
    ExpectColor(At(picture, {20, 730}), {1, 1, 1, 1}, "paper left of the text");

    Color bright = At(picture, el::ui::ScreenCenter(live));
    Color dim = At(picture, el::ui::ScreenCenter(dimmed));
    ExpectColor(bright, {1, 1, 1, 1}, "interactable button");
    EXPECT_LT(dim.r, 0.6f);
    EXPECT_GT(dim.r, 0.1f);

    // A button switched off fades to the dimmed look over a tenth of a second.
    auto& liveButton = *live.gameObject().GetComponent<el::Button>();
    EXPECT_EQ(liveButton.dim(), 0);
    liveButton.interactable = false;
    auto fading = Draw(3);  // the last of them drawn a third of the way
    EXPECT_NEAR(liveButton.dim(), 0.5f, 0.01f);
    EXPECT_EQ(engine.SecondsUntilNextFrame(), 0) << "a look on its way keeps the frames coming";
    float halfway = At(fading, el::ui::ScreenCenter(live)).r;
    EXPECT_GT(halfway, dim.r + 0.05f);
    EXPECT_LT(halfway, bright.r - 0.05f);
    Draw(3);
    EXPECT_EQ(liveButton.dim(), 1);
    Draw(2);
    EXPECT_GT(engine.SecondsUntilNextFrame(), 0) << "once it has settled, none are needed";

    Color gold = At(picture, el::ui::ScreenCenter(coin) + Vec2{-40, 0});
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_GT(gold.g, 0.5f);
    EXPECT_LT(gold.b, 0.4f);
}

TEST_F(UiDrawingTest, ShrinkToFitKeepsALongTitleOnOneLineInsideItsPill) {
    // A pill of 400 x 110 reference units (200 x 55 pixels here) holding a title far too wide for
    // its size: shrunk, every glyph stays inside the pill, on one line.
    Box("pill", {400, 110}, {0, 0}, {0, 0, 1, 1});
    auto& title = Element("title", {400, 110}, {0, 0}).AddComponent<el::Text>();
    title.text = "CHALLENGE 10";
    title.fontSize = 64;
    title.color = {1, 1, 1, 1};
    title.bold = true;
    title.shrinkToFit = true;
    auto picture = Draw();
    int inside = 0, outside = 0, top = kHeight, bottom = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Color c = At(picture, {float(x), float(y)});
            if (c.r < 0.5f)  // no white in it: the pill or the black screen
                continue;
            bool inPill = std::abs(x - kWidth / 2) <= 100 && std::abs(y - kHeight / 2) <= 28;
            (inPill ? inside : outside) += 1;
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_GT(inside, 300) << "the title is drawn";
    EXPECT_EQ(outside, 0) << "no glyph leaves the pill";
    EXPECT_LT(bottom - top, 40) << "one line";
}

TEST_F(UiDrawingTest, ATextScaledUpStaysSharp) {
    // A small label blown up four times, as the praise banners' pop does: its glyphs are drawn at
    // the size they show at, so their edges are a pixel or two of grey, not a smear.
    auto& label = Element("label", {150, 40}, {0, 0}).AddComponent<el::Text>();
    label.text = "AMAZING!";
    label.fontSize = 28;
    label.color = {1, 1, 1, 1};
    label.bold = true;
    label.gameObject().GetComponent<el::RectTransform>()->SetLocalScale({4, 4, 1});
    auto picture = Draw();
    int ink = 0, edge = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float r = At(picture, {float(x), float(y)}).r;
            ink += r > 0.8f ? 1 : 0;
            edge += r > 0.15f && r <= 0.8f ? 1 : 0;
        }
    EXPECT_GT(ink, 2000) << "the text is drawn";
    EXPECT_LT(edge, ink / 3) << "its edges are sharp";
}

TEST_F(UiDrawingTest, AGridOfPictureButtonsShowsEveryPicture) {
    auto& grid = Element("grid", {1000, 1800}, {0, 0}).AddComponent<el::GridLayoutGroup>();
    grid.cellSize = {260, 260};
    grid.spacing = {30, 30};
    grid.columns = 3;
    std::vector<el::Image*> cells;
    for (const char* name : el::kPictureNames) {
        auto& button = Element(name, {0, 0}, {0, 0}, &grid.gameObject());
        auto& back = button.AddComponent<el::Image>();
        back.color = {0.16f, 0.55f, 0.95f, 1};
        back.cornerRadius = 60;
        auto& icon = Element("icon", {0, 0}, {0, 0}, &button);
        icon.GetComponent<el::RectTransform>()->Stretch(50);
        icon.AddComponent<el::Image>().picture = name;
        cells.push_back(&back);
    }
    auto picture = Draw();
    for (el::Image* cell : cells) {
        // Somewhere in the middle of the cell the picture differs from the button behind it.
        el::Rect r = el::ui::ScreenRect(*cell);
        int differing = 0;
        for (float x = r.x + r.width * 0.3f; x < r.x + r.width * 0.7f; x += 1)
            for (float y = r.y + r.height * 0.3f; y < r.y + r.height * 0.7f; y += 1)
                differing += std::abs(At(picture, {x, y}).r - 0.16f) > 0.2f ? 1 : 0;
        EXPECT_GT(differing, 50) << cell->gameObject().name;
    }
    // Each picture starts a draw, and the next button's back goes with it: drawn in order still,
    // as the pictures over their backs above show.
    EXPECT_EQ(renderer.lastFrame().drawCalls, static_cast<long>(std::size(el::kPictureNames)));
}

// A developer panel: one immediate-mode button in GUI pixels (origin top-left).
class Panel : public el::Component {
protected:
    void OnGUI() override { el::gui::Button({50, 50, 440, 200}, "Banner"); }
};

TEST_F(UiDrawingTest, ImmediateGuiButtonsAreDrawnAboveTheCanvases) {
    Box("backdrop", {1080, 1920}, {0, 0}, {1, 0, 0, 1});
    engine.scene().CreateObject("AdTest").AddComponent<Panel>();
    auto picture = Draw();
    Color face = At(picture, {270, kHeight - 60});  // inside the button, away from its label
    EXPECT_LT(face.r, 0.6f);                        // the panel's grey, not the red beneath
    EXPECT_NEAR(face.r, face.b, 0.15f);
    ExpectColor(At(picture, {270, kHeight - 300}), {1, 0, 0, 1}, "below the button");
    int light = 0;  // the white label
    for (int x = 150; x < 390; ++x)
        for (int y = kHeight - 180; y < kHeight - 120; ++y)
            light += At(picture, {float(x), float(y)}).g > 0.8f ? 1 : 0;
    EXPECT_GT(light, 200);
}

TEST(UiPicturesTest, EveryPictureNameDrawsAShape) {
    for (const char* name : el::kPictureNames) {
        auto bitmap = el::render::DrawPicture(name, 64);
        ASSERT_TRUE(bitmap) << name;
        int covered = 0;
        for (size_t i = 3; i < bitmap->rgba.size(); i += 4)
            covered += bitmap->rgba[i] > 128 ? 1 : 0;
        EXPECT_GT(covered, 64 * 64 / 10) << name;
        EXPECT_LT(covered, 64 * 64 * 9 / 10) << name;  // a shape, not a filled square
    }
    EXPECT_FALSE(el::render::DrawPicture("no such picture", 64));
}

}  // namespace
