// The challenges panel and the four looks of its items.

#include "content/menu_builders.h"
#include "content/ui_kit.h"
#include "core/hud_tags.h"
#include "ui/menus/challenge_items.h"
#include "ui/menus/challenges_panel_menu.h"

namespace exitlane::build {

namespace {

using namespace kit;

/// Six challenges to a page: three across and two down on an upright screen, six across on one
/// held sideways, each item the size a thumb and an eye want.
constexpr int kPageSize = 6;
constexpr el::Vec2 kItemSize{280, 470};
constexpr float kSpacing = 30;
constexpr el::Vec2 kGridSize{3 * kItemSize.x + 2 * kSpacing, 2 * kItemSize.y + kSpacing};
constexpr el::Vec2 kLandscapeGridSize{6 * kItemSize.x + 5 * kSpacing, kItemSize.y};
/// Above the grid: the title, the back button and the coins; below it, the page buttons.
constexpr float kGridTop = -290;
constexpr float kPageRow = 190;
constexpr float kCardMargin = 40;

constexpr el::Vec2 CardSize(el::Vec2 grid) {
    return {grid.x + 2 * kCardMargin, -kGridTop + grid.y + kPageRow};
}

/// The item's card, its caption at the top (two lines at most) and its big number.
el::Text& ItemCard(el::GameObject& root, el::Color color, el::Color ink, const char* caption) {
    el::ui::RectTransformOf(root).sizeDelta = kItemSize;
    auto& card = root.AddComponent<el::Image>();
    card.color = color;
    card.cornerRadius = 40;
    Label(root, "Caption", caption, Sized({260, 90}, {0, 175}), kSmallestText, ink);
    return Label(root, "Number", "", Sized({260, 130}, {0, 65}), 110, ink);
}

/// A small number under the big one, after a picture or under a caption.
el::Text& ItemDetail(el::GameObject& root, const char* picture, const char* caption,
                     el::Color ink) {
    if (picture)
        Icon(root, "Icon", picture, Sized({56, 56}, {-45, -32}));
    if (caption)
        Label(root, "Caption", caption, Sized({260, 50}, {0, 0}), kSmallestText, ink);
    return Label(root, "Detail", "",
                 Sized({140, 60}, {picture ? 30.0f : 0.0f, caption ? -50.0f : -32.0f}), 44, ink);
}

/// The button at the bottom of an item: a word, or a picture and a number.
el::Button& ItemButton(el::GameObject& root, el::Color color, const char* label,
                       const char* picture = "") {
    return PillButton(root, "Button", Sized({250, kSmallestControl}, {0, -155}), color, label,
                      picture);
}

}  // namespace

Menu& ChallengesPanelMenuObject(el::GameObject& canvas, int challengeCount) {
    auto& menu =
        MenuObject<ChallengesPanelMenu>(canvas, "Challenges Menu", MenuType::ChallengesPanel, true);
    bool paged = challengeCount > kPageSize;
    float rows = challengeCount > 3 ? 2.0f : 1.0f;
    el::Vec2 grid{kGridSize.x, rows * kItemSize.y + (rows - 1) * kSpacing};
    el::GameObject& card = ModalCard(menu.gameObject(), CardSize(grid), "CHALLENGES");
    CardInLandscape(card, {kLandscapeGridSize.x + 2 * kCardMargin, kLandscapeCardHeight});
    el::GameObject& gridObject =
        Place(card, "Grid", At(anchor::kTop, grid, {0, kGridTop - grid.y / 2}));
    // Sideways the back button and the coins stand beside the title, the grid just under it.
    constexpr float kLandscapeGridTop = -175;
    InLandscape(gridObject, At(anchor::kTop, kLandscapeGridSize,
                               {0, kLandscapeGridTop - kLandscapeGridSize.y / 2}));
    auto& layout = gridObject.AddComponent<el::GridLayoutGroup>();
    layout.columns = 0;  // three upright, six sideways
    layout.cellSize = kItemSize;
    layout.spacing = {kSpacing, kSpacing};
    layout.alignment = el::Alignment::UpperCenter;
    menu._grid = layout;
    menu._pageSize = kPageSize;
    if (paged) {
        float y = kPageRow / 2;
        menu._previousPageButton =
            RoundButton(card, "Previous Page",
                        At(anchor::kBottom, {kSmallestControl, kSmallestControl}, {-220, y}),
                        palette::kBlue, "back");
        MoveInLandscape(menu._previousPageButton->gameObject(), {-220, 80});
        menu._nextPageButton = RoundButton(
            card, "Next Page", At(anchor::kBottom, {kSmallestControl, kSmallestControl}, {220, y}),
            palette::kBlue, "play");
        MoveInLandscape(menu._nextPageButton->gameObject(), {220, 80});
        menu._pageText =
            Label(card, "Page", "", At(anchor::kBottom, {260, 100}, {0, y}), 48, palette::kInk);
        MoveInLandscape(menu._pageText->gameObject(), {0, 80});
    }
    menu._backButton = RoundButton(
        card, "Back", At(anchor::kTopLeft, {kSmallestControl, kSmallestControl}, {110, -170}),
        palette::kBlue, "back");
    MoveInLandscape(menu._backButton->gameObject(), {110, -90});
    el::Image& coins =
        Panel(card, "Coins", At(anchor::kTopRight, {300, 110}, {-190, -170}), palette::kInk, 55);
    MoveInLandscape(coins.gameObject(), {-190, -90});
    Icon(coins.gameObject(), "Icon", "coin", At(anchor::kLeft, {84, 84}, {55, 0}));
    el::Text& count = Label(coins.gameObject(), "Count", "", Sized({190, 110}, {45, 0}), 52);
    count.shrinkToFit = true;
    count.gameObject().SetTag(hud_tag::kCoins);

    menu._reachItem = [](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeReachItem>();
        item._LvlNumber =
            ItemCard(root, {0.87f, 0.90f, 0.95f, 1}, palette::kMutedInk, "REACH LEVEL");
        Icon(root, "Flag", "lock", Sized({90, 90}, {0, -110}), palette::kMutedInk);
    };
    menu._lockItem = [](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeLockItem>();
        item._LvlNumber = ItemCard(root, palette::kPurple, palette::kWhite, "CHALLENGE");
        Icon(root, "Lock", "lock", Sized({64, 64}, {0, -38}));
        el::Button& unlock = ItemButton(root, palette::kGold, "", "coin");
        item._coinForUnlock = ButtonLabel(unlock);
        item._coinForUnlock->shrinkToFit = true;  // four digits from challenge 10
        item.unlockBtn = unlock;
    };
    menu._unLockItem = [](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeUnLockItem>();
        item._LvlNumber = ItemCard(root, palette::kBlue, palette::kWhite, "CHALLENGE");
        item._coinReward = ItemDetail(root, "coin", nullptr, palette::kWhite);
        item.playBtn = ItemButton(root, palette::kGreen, "PLAY");
    };
    menu._successItem = [](el::GameObject& root) {
        auto& item = root.AddComponent<ChallengeSuccessItem>();
        item._LvlNumber = ItemCard(root, palette::kGreen, palette::kWhite, "WON");
        Icon(root, "Star", "star", Sized({80, 80}, {110, 185}));
        item._countMovesLeft = ItemDetail(root, nullptr, "MOVES LEFT", palette::kWhite);
        item.playBtn = ItemButton(root, palette::kOrange, "AGAIN");
    };
    return menu;
}

}  // namespace exitlane::build
