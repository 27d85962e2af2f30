// The challenges panel and the four looks of its items.

#include <algorithm>
#include <cmath>

#include "content/menu_builders.h"
#include "content/ui_kit.h"
#include "play/hud_tags.h"
#include "ui/menus/challenge_items.h"
#include "ui/menus/challenges_panel_menu.h"

namespace exitlane::build {

namespace {

using namespace kit;

constexpr float kCardWidth = 980;
/// The grid lies on the card below the title and the coin row, at most this large.
constexpr el::Vec2 kGridSize{900, 1200};
constexpr float kGridTop = -290;
constexpr float kCardBottomMargin = 60;
constexpr float kSpacing = 30;
/// The item looks are drawn for this cell size and scaled to the real one.
constexpr el::Vec2 kItemSize{280, 360};

/// How the grid holds `count` items: three to a row at the drawn size while they fit, more and
/// smaller ones beyond.
struct GridShape {
    int columns = 3;
    el::Vec2 cell = kItemSize;
    float height = 0;

    explicit GridShape(int count) {
        for (;;) {
            int rows = std::max(1, (count + columns - 1) / columns);
            cell = {cell.x, cell.x * kItemSize.y / kItemSize.x};
            height = rows * cell.y + (rows - 1) * kSpacing;
            if (height <= kGridSize.y)
                return;
            ++columns;
            cell.x = (kGridSize.x - (columns - 1) * kSpacing) / columns;
        }
    }
};

/// Builds item looks at one cell size: `u` is the scale from the drawn size.
struct ItemKit {
    float u;

    Spot Scaled(el::Vec2 size, el::Vec2 offset) const {
        return Sized({size.x * u, size.y * u}, {offset.x * u, offset.y * u});
    }

    /// The item's card, its caption at the top and its big number.
    el::Text& Card(el::GameObject& root, el::Color color, el::Color ink,
                   const char* caption) const {
        el::ui::RectTransformOf(root).sizeDelta = {kItemSize.x * u, kItemSize.y * u};
        auto& card = root.AddComponent<el::Image>();
        card.color = color;
        card.cornerRadius = 40 * u;
        Label(root, "Caption", caption, Scaled({260, 60}, {0, 140}), 34 * u, ink);
        return Label(root, "Number", "", Scaled({260, 130}, {0, 50}), 110 * u, ink);
    }

    /// A small number under the big one, after a picture or a caption.
    el::Text& Detail(el::GameObject& root, const char* picture, const char* caption,
                     el::Color ink) const {
        if (picture)
            Icon(root, "Icon", picture, Scaled({48, 48}, {-40, -40}));
        if (caption)
            Label(root, "Caption", caption, Scaled({190, 50}, {-30, -40}), 24 * u, ink);
        return Label(root, "Detail", "", Scaled({110, 60}, {picture ? 35.0f : 95.0f, -40}), 40 * u,
                     ink);
    }

    el::Button& BottomButton(el::GameObject& root, el::Color color, const char* label,
                             const char* picture) const {
        return PillButton(root, "Button", Scaled({230, 90}, {0, -125}), color, label, picture);
    }
};

}  // namespace

Menu& ChallengesPanelMenuObject(el::GameObject& canvas, int challengeCount) {
    auto& menu =
        MenuObject<ChallengesPanelMenu>(canvas, "Challenges Menu", MenuType::ChallengesPanel, true);
    GridShape shape(challengeCount);
    el::GameObject& card =
        ModalCard(menu.gameObject(), {kCardWidth, -kGridTop + shape.height + kCardBottomMargin},
                  "CHALLENGES");
    el::GameObject& gridObject =
        Place(card, "Grid",
              At(anchor::kTop, {kGridSize.x, shape.height}, {0, kGridTop - shape.height / 2}));
    auto& grid = gridObject.AddComponent<el::GridLayoutGroup>();
    grid.columns = shape.columns;
    grid.cellSize = shape.cell;
    grid.spacing = {kSpacing, kSpacing};
    grid.alignment = el::Alignment::UpperCenter;
    menu._grid = grid;
    menu._backButton = RoundButton(card, "Back", At(anchor::kTopLeft, {110, 110}, {100, -170}),
                                   palette::kBlue, "back");
    el::Image& coins =
        Panel(card, "Coins", At(anchor::kTopRight, {280, 100}, {-180, -170}), palette::kInk, 50);
    Icon(coins.gameObject(), "Icon", "coin", At(anchor::kLeft, {84, 84}, {50, 0}));
    Label(coins.gameObject(), "Count", "", Sized({180, 100}, {40, 0}), 52)
        .gameObject()
        .SetTag(hud_tag::kCoins);

    ItemKit look{grid.cellSize.x / kItemSize.x};

    menu._reachItem = [look](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeReachItem>();
        item._LvlNumber =
            look.Card(root, {0.87f, 0.90f, 0.95f, 1}, palette::kMutedInk, "REACH LEVEL");
        Icon(root, "Flag", "lock", look.Scaled({70, 70}, {0, -110}), palette::kGrey);
    };
    menu._lockItem = [look](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeLockItem>();
        item._LvlNumber = look.Card(root, palette::kPurple, palette::kWhite, "CHALLENGE");
        Icon(root, "Lock", "lock", look.Scaled({60, 60}, {0, -40}));
        el::Button& unlock = look.BottomButton(root, palette::kGold, "", "coin");
        item._coinForUnlock = ButtonLabel(unlock);
        item.unlockBtn = unlock;
    };
    menu._unLockItem = [look](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeUnLockItem>();
        item._LvlNumber = look.Card(root, palette::kBlue, palette::kWhite, "CHALLENGE");
        item._coinReward = look.Detail(root, "coin", nullptr, palette::kWhite);
        item.playBtn = look.BottomButton(root, palette::kGreen, "PLAY", "play");
    };
    menu._successItem = [look](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeSuccessItem>();
        item._LvlNumber = look.Card(root, palette::kGreen, palette::kWhite, "WON");
        Icon(root, "Star", "star", look.Scaled({80, 80}, {110, 160}));
        item._countMovesLeft = look.Detail(root, nullptr, "MOVES LEFT", palette::kWhite);
        item.playBtn = look.BottomButton(root, palette::kOrange, "AGAIN", "restart");
    };
    return menu;
}

}  // namespace exitlane::build
