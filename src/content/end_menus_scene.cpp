// The menus that end a level: level complete, claim, game over.

#include "content/menu_builders.h"
#include "content/ui_kit.h"
#include "platform/scene.h"
#include "platform/ui_canvas.h"
#include "ui/coin_flight.h"
#include "ui/menus/claim_panel_menu.h"
#include "ui/menus/end_screen_menu.h"
#include "ui/menus/game_over_menu.h"

namespace exitlane::build {

namespace {

using namespace kit;

/// The coins that fly to the wallet go over the menus.
constexpr int kCoinFlightOrder = 20;

/// Locks a card's button while its menu closes; the menu unlocks it when it opens again.
void LockWhileClosing(Menu& menu, el::Button& button) {
    // The empty first tween leaves the opening alone; the second fades the button from 1 to 0.4 in
    // 0.15 seconds as the menu closes.
    TweenUI& tween =
        Animate(button.gameObject(), {},
                Tween(AnimationTypes::Fade, {1, 0, 0}, {0.4f, 0, 0}, 0.15f, el::Ease::Linear));
    tween._setOnEnable = false;
    // The menu's object must already carry a MenuAnimation here, so this runs only on a menu that
    // MenuObject has returned.
    menu.gameObject().GetComponent<MenuAnimation>()->_objectToAnimate.push_back(tween);
}

/// The coin pay ("50" and "x2") and the two ways on of a reward card; on a screen wider than tall
/// the pay stands on the left at `landscapeRowY`, the buttons on the right.
void RewardContent(RewardMenu& menu, el::GameObject& card, float rowY, float landscapeRowY) {
    // The row is 560 wide, so its edges lie at -280 and 280: the coin is centred at -210, the
    // amount at -20 and the badge at 190, side by side without overlap.
    el::GameObject& row = Place(card, "Pay", Sized({560, 150}, {0, rowY}));
    MoveInLandscape(row, {-360, landscapeRowY});
    el::Image& coin = Icon(row, "Coin", "coin", At(anchor::kLeft, {120, 120}, {70, 0}));
    // The layer is created in the scene rather than under the menu, with a canvas of its own, so
    // its sorting order is not tied to the menu's. Each reward menu makes its own layer.
    el::GameObject& layer = menu.scene().CreateObject("Coin Flight");
    layer.AddComponent<el::Canvas>().sortingOrder = kCoinFlightOrder;
    auto& flight = menu.gameObject().AddComponent<CoinFlight>();
    flight.source = &coin.gameObject();
    flight.layer = &layer;
    menu._coinCount = Label(row, "Coins", "0", Sized({240, 150}, {-20, 0}), 104, palette::kInk);
    // A long amount has to shrink into its 240 units, or it would run under the coin or the badge.
    menu._coinCount->shrinkToFit = true;
    el::Image& badge =
        Panel(row, "Multiplier", At(anchor::kRight, {170, 110}, {-90, 0}), palette::kOrange, 55);
    // The "x" is a label of its own, so the menu is handed only the number and can change it
    // without rebuilding the sign.
    Label(badge.gameObject(), "Times", "x", Sized({60, 110}, {-32, 0}), 56,
          InkOn(palette::kOrange));
    menu._coinXCount = Label(badge.gameObject(), "Count", "2", Sized({80, 110}, {24, 0}), 68,
                             InkOn(palette::kOrange));

    // The buttons hang from the card's lower edge, so cards of different heights share this code.
    // A height of 1100 gives bottom -550, with the buttons at -250 and -430; a height of 820 gives
    // -410, with them at -110 and -290.
    float bottom = -card.GetComponent<el::RectTransform>()->sizeDelta.y / 2;
    el::Button& rewarded = PillButton(card, "Claim", Sized({640, 150}, {0, bottom + 300}),
                                      palette::kPurple, "CLAIM x2", "video");
    el::Button& next = PillButton(card, "Next", Sized({640, 150}, {0, bottom + 120}),
                                  palette::kGreen, "NEXT", "play");
    MoveInLandscape(rewarded.gameObject(), {360, 90});
    MoveInLandscape(next.gameObject(), {360, -90});
    LockWhileClosing(menu, rewarded);
    LockWhileClosing(menu, next);
    menu._nextStageRwdButton = rewarded;
    menu._nextStageButton = next;
}

/// Three stars that pop in one after the other; on a screen wider than tall at `landscape`.
void Stars(el::GameObject& card, float y, el::Vec2 landscape) {
    // Offsets are relative to the row's centre, so both layouts keep the same arc with the larger
    // star raised in the middle. Each pop lasts 0.4 seconds but the starts are 0.15 apart, so they
    // overlap and the last ends at 0.85 seconds.
    const struct {
        float x, y, side, delay;
    } stars[] = {{-190, -20, 140, 0.15f}, {0, 20, 190, 0.3f}, {190, -20, 140, 0.45f}};
    for (const auto& s : stars) {
        el::Image& star = Icon(card, "Star", "star", Sized({s.side, s.side}, {s.x, y + s.y}));
        MoveInLandscape(star.gameObject(), {landscape.x + s.x, landscape.y + s.y});
        Animate(
            star.gameObject(),
            Tween(AnimationTypes::Scale, {0, 0, 1}, {1, 1, 1}, 0.4f, el::Ease::OutBack, s.delay),
            {});
    }
}

}  // namespace

// Stacks stars, pay, ribbon and buttons down the upright card; sideways the first three share the
// left half. The positions depend on each other: upright, the pay ends at 55, the ribbon fills 30
// to -80 and the upper button begins at -175, so moving one means checking its neighbours.
Menu& EndScreenMenuObject(el::GameObject& canvas) {
    auto& menu =
        MenuObject<EndScreenMenu>(canvas, "Level Complete Menu", MenuType::CompleteStageMenu, true);
    el::GameObject& card =
        ModalCard(menu.gameObject(), {860, 1100}, "LEVEL COMPLETE!", palette::kGreen);
    CardInLandscape(card, {1500, 780});
    Stars(card, 320, {-360, 170});
    RewardContent(menu, card, 130, -20);

    el::Text& announcement =
        Label(card, "Challenge Open", "", Sized({680, 110}, {0, -25}), 46, InkOn(palette::kGold));
    // The ribbon's image sits on the text's own object, so a single SetActive shows or hides both
    // and the pop scales them together.
    auto& ribbon = announcement.gameObject().AddComponent<el::Image>();
    ribbon.color = palette::kGold;
    ribbon.cornerRadius = 55;
    auto& pop = announcement.gameObject().AddComponent<el::TweenAnimation>();
    pop.from = {0.3f, 0.3f, 1};
    pop.to = {1, 1, 1};
    pop.duration = 0.5f;
    pop.delay = 0.35f;
    pop.ease = el::Ease::OutElastic;
    // The pop must not depend on the game's time scale, which may be slowed or stopped while a
    // menu is up.
    pop.ignoreTimeScale = true;
    MoveInLandscape(announcement.gameObject(), {-360, -200});
    // Starts empty and hidden, because not every completed level opens a challenge; the menu keeps
    // the reference below to reach it.
    announcement.gameObject().SetActive(false);
    menu._challengeLevelOpen = announcement;
    return menu;
}

// Uses the same reward content on a shorter card, without stars or ribbon. Sideways the pay row is
// centred at 0, midway between the buttons at 90 and -90.
Menu& ClaimPanelMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<ClaimPanelMenu>(canvas, "Claim Menu", MenuType::ClaimPanelMenu, true);
    el::GameObject& card = ModalCard(menu.gameObject(), {860, 820}, "REWARD", palette::kGreen);
    CardInLandscape(card, {1500, 600});
    RewardContent(menu, card, 150, 0);
    return menu;
}

Menu& GameOverMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<GameOverMenu>(canvas, "Game Over Menu", MenuType::GameOver, true);
    el::GameObject& card =
        ModalCard(menu.gameObject(), {860, 1040}, "LEVEL FAILED", palette::kPink);
    CardInLandscape(card, {1500, 700});
    MoveInLandscape(
        Icon(card, "Heart", "heart", Sized({200, 200}, {0, 300}), {0.62f, 0.64f, 0.70f, 1})
            .gameObject(),
        {-360, 90});
    // This text is only the starting one; the menu holds the label and both messages set below,
    // one for each way of failing.
    menu._messageText =
        Label(card, "Message", "Out of lives!", Sized({700, 100}, {0, 150}), 56, palette::kInk);
    MoveInLandscape(menu._messageText->gameObject(), {-360, -90});
    menu._livesMessage = "Out of lives!";
    menu._runnerMessage = "Bumped into it!";

    el::Button& skip = PillButton(card, "Keep Playing", Sized({660, 150}, {0, -10}),
                                  palette::kOrange, "KEEP PLAYING", "video");
    el::Button& restart = PillButton(card, "Restart", Sized({660, 150}, {0, -190}), palette::kBlue,
                                     "RESTART", "restart");
    el::Button& home =
        RoundButton(card, "Home", Sized({140, 140}, {0, -380}), palette::kGrey, "home");
    // Sideways the three buttons form a right-hand column at x 360, opposite the heart and message
    // at -360.
    MoveInLandscape(skip.gameObject(), {360, 160});
    MoveInLandscape(restart.gameObject(), {360, -10});
    MoveInLandscape(home.gameObject(), {360, -190});
    // A button added to this card must join this list too, or it would not be locked while the
    // menu closes.
    for (el::Button* button : {&skip, &restart, &home})
        LockWhileClosing(menu, *button);
    menu._skipButton = skip;
    menu._restartButton = restart;
    menu._homeButton = home;
    return menu;
}

}  // namespace exitlane::build
