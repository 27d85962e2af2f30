// Every screen of the game at four screen shapes, measured as a player's thumb and eyes meet it:
// each control at least 44 CSS px on each side, each text at least 12 CSS px, inside its
// background and at a contrast of at least 4.5:1 against it.
//
// A shape is a size in CSS px and the device pixel ratio the page runs it at (the page holds the
// ratio at 2 at most): the game lays out on the window's pixels, CSS size x ratio, and a figure in
// window pixels is divided by the ratio to give CSS px. The desktop window has a ratio of 1: its
// pixels are the CSS px. Texts are measured with the fonts and the line breaking the interface is
// drawn with; contrast is the WCAG ratio of relative luminances between the text's colour and the
// colour drawn behind it (translucent layers laid over white, the lightest picture the 3D view
// could show under them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ads/ad_test.h"
#include "engine/ad_views.h"
#include "engine/engine.h"
#include "engine/gui_context.h"
#include "engine/ui_layout.h"
#include "platform/ad_sdk.h"
#include "platform/ui.h"
#include "play/guide.h"
#include "render/ui_renderer.h"
#include "render/ui_text_cache.h"
#include "ui/game_menus_fixture.h"
#include "ui/menus/end_screen_menu.h"
#include "ui/menus/reward_menu.h"
#include "ui/save_notice.h"

namespace {

using exitlane::MenuType;

constexpr float kSmallestControl = 44;  // CSS px, each side
constexpr float kSmallestText = 12;     // CSS px, the em size
constexpr float kLowestContrast = 4.5f;
/// The banner's colour as the game asks the network for it.
constexpr el::Color kBannerColour{104 / 255.0f, 106 / 255.0f, 100 / 255.0f, 230 / 255.0f};
/// The number of challenges the game ships; the panel lays them all out.
constexpr int kChallenges = 30;

struct Shape {
    const char* name;
    int cssWidth, cssHeight;
    float pixelRatio;

    int width() const { return static_cast<int>(std::lround(cssWidth * pixelRatio)); }
    int height() const { return static_cast<int>(std::lround(cssHeight * pixelRatio)); }
};

const Shape kShapes[] = {
    {"PortraitPhone", 360, 780, 2},
    {"SidewaysPhone", 780, 360, 2},
    {"Tablet", 768, 1024, 2},
    {"Desktop", 1280, 720, 1},
};

// --- colour ---

float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(el::Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

float Contrast(el::Color a, el::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// `top` at opacity `alpha` over the opaque `under`.
el::Color Over(el::Color top, float alpha, el::Color under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha), 1};
}

constexpr el::Color kLightestScene{1, 1, 1, 1};

// --- geometry ---

bool Inside(const el::Rect& inner, const el::Rect& outer, float slack = 1) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

/// Whether `object` is `root` or lies under it.
bool Below(const el::GameObject& object, const el::GameObject& root) {
    for (const el::GameObject* o = &object; o; o = o->parent())
        if (o == &root)
            return true;
    return false;
}

std::string PathOf(const el::GameObject& object) {
    std::string path = object.name;
    for (const el::GameObject* o = object.parent(); o; o = o->parent())
        path = o->name + "/" + path;
    return path;
}

std::string Figure(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

/// What one screen at one shape shows, and what of it falls short.
class Measure {
public:
    Measure(el::render::UiTextCache& fonts, const Shape& shape) : _fonts(fonts), _shape(shape) {}

    void Scene(const el::Scene& scene) {
        _elements = el::ui::LayOut(scene, _shape.width(), _shape.height());
        // What lies under a modal screen's backdrop is not what the player is looking at.
        for (size_t i = TopScreen(); i < _elements.size(); ++i) {
            const el::UiElement& e = _elements[i];
            if (e.alpha <= 0.01f)
                continue;
            if (auto* button = e.object->GetComponent<el::Button>(); button && button->enabled()) {
                Control(PathOf(*e.object), e.ScreenBounds());
                if (!Inside(Screen(), e.ScreenBounds()))  // a backdrop lies under what it holds
                    Visible(i, PathOf(*e.object), e.ScreenBounds());
            }
            if (auto* text = e.object->GetComponent<el::Text>();
                text && text->enabled() && !text->text.empty() && text->color.a > 0)
                TextOf(i, *text);
        }
    }

    /// The developer panels' buttons of the latest GUI pass (rectangles from the top-left).
    void Gui(const el::GuiContext& gui) {
        for (const el::GuiContext::Command& c : gui.commands()) {
            std::string name = "GUI button \"" + c.label + "\"";
            Control(name, c.rect);
            int pixelSize = el::render::UiRenderer::GuiLabelPixelSize(c.rect.height, 1);
            auto block = _fonts.LayOut(c.label, pixelSize, true, false,
                                       static_cast<int>(c.rect.width - 12), 0);
            TextSize(name, static_cast<float>(block.pixelSize));
            auto extent = _fonts.ExtentOf(block, true);
            if (extent.width > c.rect.width - 12 || extent.height > c.rect.height - 12)
                Fault(name + " label spills out of its button: " + std::to_string(extent.width) +
                      "x" + std::to_string(extent.height) + " px in " + Figure(c.rect.width) + "x" +
                      Figure(c.rect.height));
            el::Color face = el::render::UiRenderer::GuiFaceColor(false, false);
            el::Color rim = el::render::UiRenderer::GuiRimColor(false, false);
            el::Color behind = Over(face, face.a, Over(rim, rim.a, kLightestScene));
            TextContrast(name, Contrast({1, 1, 1, 1}, behind));
        }
    }

    const std::vector<std::string>& faults() const { return _faults; }
    float smallestControl() const { return _smallestControl; }
    float smallestText() const { return _smallestText; }
    float lowestContrast() const { return _lowestContrast; }

private:
    void Fault(std::string what) { _faults.push_back(std::move(what)); }

    void Control(const std::string& name, const el::Rect& bounds) {
        float side = std::min(bounds.width, bounds.height) / _shape.pixelRatio;
        _smallestControl = std::min(_smallestControl, side);
        if (side + 0.05f < kSmallestControl)  // the canvas scale's rounding does not count
            Fault("control " + name + " is " + Figure(bounds.width / _shape.pixelRatio) + "x" +
                  Figure(bounds.height / _shape.pixelRatio) + " CSS px");
    }

    void TextSize(const std::string& name, float pixels) {
        float css = pixels / _shape.pixelRatio;
        _smallestText = std::min(_smallestText, css);
        if (css < kSmallestText)
            Fault("text " + name + " is " + Figure(css) + " CSS px");
    }

    void TextContrast(const std::string& name, float ratio) {
        _lowestContrast = std::min(_lowestContrast, ratio);
        if (ratio < kLowestContrast)
            Fault("text " + name + " has a contrast of " + Figure(ratio) + ":1");
    }

    void TextOf(size_t index, const el::Text& text) {
        const el::UiElement& e = _elements[index];
        std::string name = PathOf(*e.object) + " \"" + text.text + "\"";
        // As the interface draws it.
        float scale =
            std::sqrt(std::abs(e.toScreen.a * e.toScreen.d - e.toScreen.b * e.toScreen.c));
        float pixelsPerUnit = el::render::UiRenderer::TextPixelsPerUnit(e);
        auto block = _fonts.LayOut(
            text.text, static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)), text.bold,
            text.shrinkToFit, static_cast<int>(e.local.width * pixelsPerUnit),
            static_cast<int>(e.local.height * pixelsPerUnit));
        TextSize(name, block.pixelSize / pixelsPerUnit * scale);

        // The lines' extent, placed in the rectangle as the interface places it.
        auto room = _fonts.ExtentOf(block, text.bold);
        float w = room.width / pixelsPerUnit, h = room.height / pixelsPerUnit;
        int column = static_cast<int>(text.alignment) % 3,
            row = static_cast<int>(text.alignment) / 3;
        float left = e.local.x + (e.local.width - w) * (column * 0.5f);
        float top = e.local.y + e.local.height - (e.local.height - h) * (row * 0.5f);
        el::UiElement extent = e;
        extent.local = {left, top - h, w, h};
        el::Rect drawn = extent.ScreenBounds();

        // Lines that run out of their own rectangle run into their neighbours.
        el::Rect rectangle = e.ScreenBounds();
        if (!Inside(drawn, rectangle, 0.5f * _shape.pixelRatio + 1))
            Fault("text " + name +
                  " runs out of its rectangle: " + Figure(drawn.width / _shape.pixelRatio) + "x" +
                  Figure(drawn.height / _shape.pixelRatio) + " CSS px in " +
                  Figure(rectangle.width / _shape.pixelRatio) + "x" +
                  Figure(rectangle.height / _shape.pixelRatio));
        const el::UiElement* background = BackgroundOf(index, drawn.center());
        if (!background) {
            Fault("text " + name + " has no background under it");
            return;
        }
        el::Rect behind = background->ScreenBounds();
        if (!Inside(drawn, behind))
            Fault("text " + name + " spills out of " + PathOf(*background->object) + ": " +
                  Figure(drawn.width / _shape.pixelRatio) + "x" +
                  Figure(drawn.height / _shape.pixelRatio) + " CSS px at " +
                  Figure(drawn.x / _shape.pixelRatio) + "," + Figure(drawn.y / _shape.pixelRatio) +
                  " in " + Figure(behind.width / _shape.pixelRatio) + "x" +
                  Figure(behind.height / _shape.pixelRatio) + " at " +
                  Figure(behind.x / _shape.pixelRatio) + "," +
                  Figure(behind.y / _shape.pixelRatio));
        Visible(index, name, drawn);
        el::Color under = ColourBehind(background - _elements.data(), drawn.center());
        TextContrast(name, Contrast(Over(text.color, text.color.a * e.alpha, under), under));
    }

    el::Rect Screen() const {
        return {0, 0, static_cast<float>(_shape.width()), static_cast<float>(_shape.height())};
    }

    /// Faults a control or a text (element `index`, covering `area`) that is not wholly on the
    /// screen, or that something drawn later over it (the banner, a neighbour) hides in part.
    void Visible(size_t index, const std::string& name, const el::Rect& area) {
        if (!Inside(area, Screen()))
            Fault(name + " is not wholly on the screen");
        const el::GameObject& object = *_elements[index].object;
        for (size_t j = index + 1; j < _elements.size(); ++j) {
            const el::UiElement& e = _elements[j];
            auto* image = e.object->GetComponent<el::Image>();
            if (!image || !image->enabled() || image->color.a * e.alpha <= 0.01f ||
                Below(*e.object, object))
                continue;
            el::Rect over = e.ScreenBounds();
            float w = std::min(area.x + area.width, over.x + over.width) - std::max(area.x, over.x);
            float h =
                std::min(area.y + area.height, over.y + over.height) - std::max(area.y, over.y);
            if (w > _shape.pixelRatio && h > _shape.pixelRatio) {
                Fault(name + " is covered by " + PathOf(*e.object));
                return;
            }
        }
    }

    /// Where the screen on top begins: at the last backdrop that covers the screen and takes the
    /// pointer, or at the start.
    size_t TopScreen() const {
        for (size_t i = _elements.size(); i-- > 0;) {
            const el::UiElement& e = _elements[i];
            auto* image = e.object->GetComponent<el::Image>();
            if (image && image->enabled() && image->raycastTarget && e.alpha > 0.01f &&
                Inside(Screen(), e.ScreenBounds()))
                return i;
        }
        return 0;
    }

    /// The nearest plain image drawn before (or with) element `index` that covers `point`.
    const el::UiElement* BackgroundOf(size_t index, el::Vec2 point) const {
        for (size_t i = index + 1; i-- > 0;) {
            const el::UiElement& e = _elements[i];
            auto* image = e.object->GetComponent<el::Image>();
            if (image && image->enabled() && image->picture.empty() && image->fillAmount >= 1 &&
                image->color.a * e.alpha > 0.01f && e.Contains(point))
                return &e;
        }
        return nullptr;
    }

    /// The colour drawn at `point` by the background at `index` and what lies beneath it.
    el::Color ColourBehind(size_t index, el::Vec2 point) const {
        const el::UiElement& e = _elements[index];
        const el::Image& image = *e.object->GetComponent<el::Image>();
        float alpha = image.color.a * e.alpha;
        if (alpha >= 0.999f)
            return image.color;
        const el::UiElement* below = index > 0 ? BackgroundOf(index - 1, point) : nullptr;
        el::Color under = below ? ColourBehind(below - _elements.data(), point) : kLightestScene;
        return Over(image.color, alpha, under);
    }

    el::render::UiTextCache& _fonts;
    Shape _shape;
    std::vector<el::UiElement> _elements;
    std::vector<std::string> _faults;
    float _smallestControl = 1e9f, _smallestText = 1e9f, _lowestContrast = 1e9f;
};

// --- the screens ---

}  // namespace

/// The game's scene at one shape, with one screen shown on it.
class ScreenShapes : public ui_test::GameMenusTest,
                     public ::testing::WithParamInterface<std::tuple<Shape, struct Screen>> {
public:
    using GameMenusTest::Click;
    using GameMenusTest::engine;
    using GameMenusTest::Frames;
    using GameMenusTest::game;
    using GameMenusTest::InNextFrame;
    using GameMenusTest::menus;
    using GameMenusTest::session;

    /// The interface's fonts, opened once for every case.
    static el::render::UiTextCache& Fonts() {
        static el::render::UiTextCache fonts;
        static const bool opened = [] {
            auto ready = fonts.Init();
            EXPECT_TRUE(ready) << ready.error();
            return ready.has_value();
        }();
        (void)opened;
        return fonts;
    }

    /// Opens the menu over the current one and lets its tweens settle.
    void Open(MenuType type) {
        InNextFrame([type] { exitlane::MenuController::Instance()->OpenMenu(type); });
        Settle();
    }
    void Settle() { Frames(40); }
    template <class T>
    T& MenuOf(MenuType type) {
        return Menu<T>(type);
    }

    el::LocalAdNetwork adNetwork;
};

struct Screen {
    const char* name;
    std::function<void(ScreenShapes&)> show;
};

namespace {

/// A player with a five-digit fortune.
void Wealthy(ScreenShapes& t) {
    t.session().UserCoins = 99999;
    t.game().UpdateAllDataUI();
    t.Frames(2);
}

/// Challenge records in every state from challenge `first` on: won, unlocked, open and locked;
/// the rest still to reach.
void EveryChallengeState(ScreenShapes& t, int first = 1) {
    auto& records = t.session().LevelChallenges;
    records.clear();
    for (int i = first; i < first + 3; ++i) {
        exitlane::LevelChallengeInfo record;
        record.LevelHumanNumber = i;
        record.IsWinner = i == first;
        record.IsPurchased = i <= first + 1;
        record.IsAvailableForPurchase = true;
        records.push_back(record);
    }
}

const Screen kScreens[] = {
    {"MainMenu", [](ScreenShapes& t) { Wealthy(t); }},
    {"MainMenuHintByVideo",
     [](ScreenShapes& t) {
         t.session().UserCoins = 0;
         t.game().UpdateAllDataUI();
         t.Settle();
     }},
    {"Playing",
     [](ScreenShapes& t) {
         Wealthy(t);
         t.Click(MenuType::Main, "_startButton");
     }},
    {"GuideLine",
     [](ScreenShapes& t) {
         auto* guide = t.engine.scene().FindObjectsOfType<exitlane::Guide>().front();
         guide->line->text = std::string(exitlane::Guide::kBarrierLine);
         guide->linePill->SetActive(true);
         guide->SetEnabled(false);  // keeps the line up
         t.Frames(1);
     }},
    {"SaveNotice",
     [](ScreenShapes& t) {
         auto* notice = t.engine.scene().FindObjectsOfType<exitlane::SaveNotice>().front();
         notice->notice->SetActive(true);
         notice->SetEnabled(false);
         t.Frames(1);
     }},
    {"Settings", [](ScreenShapes& t) { t.Open(MenuType::Setting); }},
    {"Credits",
     [](ScreenShapes& t) {
         t.Open(MenuType::Setting);
         t.Open(MenuType::Credit);
     }},
    {"Privacy",
     [](ScreenShapes& t) {
         t.Open(MenuType::Setting);
         t.Open(MenuType::Privacy);
     }},
    {"SaveCode",
     [](ScreenShapes& t) {
         t.Open(MenuType::Setting);
         t.Open(MenuType::SaveCode);
     }},
    {"EnterCode",
     [](ScreenShapes& t) {
         t.Open(MenuType::Setting);
         t.Open(MenuType::EnterCode);
     }},
    {"AgreementAge", [](ScreenShapes& t) { t.Open(MenuType::Consent); }},
    {"AgreementChoice",
     [](ScreenShapes& t) {
         t.Open(MenuType::Consent);
         t.Click(MenuType::Consent, "_over13Button");
     }},
    {"Leaving", [](ScreenShapes& t) { t.Open(MenuType::Exit); }},
    {"LevelComplete",
     [](ScreenShapes& t) {
         Wealthy(t);
         t.InNextFrame([&t] {
             t.menus().CloseMenu();
             t.menus().OpenMenu(MenuType::CompleteStageMenu);
             t.MenuOf<exitlane::EndScreenMenu>(MenuType::CompleteStageMenu).ChangeInfo(50, 2, 30);
         });
         t.Frames(90);
     }},
    {"Claim",
     [](ScreenShapes& t) {
         t.InNextFrame([&t] {
             t.menus().OpenMenu(MenuType::ClaimPanelMenu);
             t.MenuOf<exitlane::RewardMenu>(MenuType::ClaimPanelMenu).ChangeInfo(200, 2);
         });
         t.Frames(60);
     }},
    {"LevelFailed", [](ScreenShapes& t) { t.Open(MenuType::GameOver); }},
    {"ChallengesPanel",
     [](ScreenShapes& t) {
         Wealthy(t);
         EveryChallengeState(t);
         t.Open(MenuType::ChallengesPanel);
     }},
    {"ChallengesPanelLastPage",  // the largest numbers
     [](ScreenShapes& t) {
         Wealthy(t);
         EveryChallengeState(t, kChallenges - 2);
         t.Open(MenuType::ChallengesPanel);
     }},
    {"ChallengeStart",
     [](ScreenShapes& t) {
         Wealthy(t);
         EveryChallengeState(t);
         t.InNextFrame([&t] { t.game().StartChallangeMode(kChallenges); });
         t.engine.scene().LoadScene(0);
         t.Frames(40);
     }},
    {"Interstitial",
     [](ScreenShapes& t) {
         el::AdScreen::Open(t.engine.scene(), t.adNetwork, false, "full", 5, true);
         t.Frames(2);
     }},
    {"InterstitialClosable",
     [](ScreenShapes& t) {
         el::AdScreen::Open(t.engine.scene(), t.adNetwork, false, "full", 0.5, false);
         t.Frames(60);
     }},
    {"RewardedVideo",
     [](ScreenShapes& t) {
         el::AdScreen::Open(t.engine.scene(), t.adNetwork, true, "reward", 5, true);
         t.Frames(2);
     }},
    {"AdTestPanel",
     [](ScreenShapes& t) {
         t.engine.scene().CreateObject("Ad Test").AddComponent<exitlane::AdTest>();
         t.Frames(2);
     }},
};

}  // namespace

TEST_P(ScreenShapes, ControlsAndTextsAreLargeClearAndInside) {
    const auto& [shape, screen] = GetParam();
    engine.input().SetScreenSize(shape.width(), shape.height());
    Build(20, kChallenges);
    Settle();
    // The banner stands under every screen, as the game shows it from the first menu on.
    el::MakeBannerView(engine.scene(), kBannerColour, [] {});
    screen.show(*this);

    Measure measure(Fonts(), shape);
    measure.Scene(engine.scene());
    measure.Gui(engine.ui().gui());
    for (const std::string& fault : measure.faults())
        ADD_FAILURE() << screen.name << " on " << shape.name << ": " << fault;
    RecordProperty("smallest_control_css_px", Figure(measure.smallestControl()));
    RecordProperty("smallest_text_css_px", Figure(measure.smallestText()));
    RecordProperty("lowest_contrast", Figure(measure.lowestContrast()));
}

INSTANTIATE_TEST_SUITE_P(
    , ScreenShapes, ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });
