#include "content/menus_scene.h"

#include "ads/ad_manager.h"
#include "content/menu_builders.h"
#include "content/ui_kit.h"
#include "core/hud_tags.h"
#include "platform/application.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect_transform.h"
#include "play/guide.h"
#include "ui/menu_controller.h"
#include "ui/menu_input.h"
#include "ui/menus/challenge_game_menu.h"
#include "ui/menus/gameplay_menu.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/setting_menu.h"
#include "ui/save_notice.h"

namespace exitlane {

namespace {

using namespace kit;

constexpr int kHudOrder = 0;
/// The guide's finger and line: over the HUD, under the menus.
constexpr int kGuideOrder = 1;
constexpr int kMenusOrder = 10;
/// The notice that saving fails shows over the menus too: a setting changed there is saved.
constexpr int kSaveNoticeOrder = 20;
/// Under the level display, between the columns of side buttons.
constexpr Spot kSaveNoticeSpot = At(anchor::kTop, {700, 110}, {0, -232});

/// The settings card's small pill buttons.
constexpr el::Vec2 kCardPill{340, kSmallestControl};

/// A dark pill at the top of the screen showing a picture and a tagged number.
void HudCounter(el::GameObject& hud, const std::string& name, Spot spot, const char* picture,
                const char* tag) {
    el::Image& pill = Panel(hud, name, spot, palette::kHudPill, spot.size.y / 2);
    float side = spot.size.y * 0.86f;
    Icon(pill.gameObject(), "Icon", picture, At(anchor::kLeft, {side, side}, {spot.size.y / 2, 0}));
    el::Text& count =
        Label(pill.gameObject(), "Count", "",
              Sized({spot.size.x - spot.size.y, spot.size.y}, {spot.size.y / 2, 0}), 56);
    count.shrinkToFit = true;  // a five-digit fortune stays in its pill
    count.gameObject().SetTag(tag);
}

void Hud(el::Scene& scene) {
    el::GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<el::Canvas>().sortingOrder = kHudOrder;
    HudCounter(hud, "Coins", At(anchor::kTopLeft, {280, 100}, {180, -110}), "coin",
               hud_tag::kCoins);
    HudCounter(hud, "Lives", At(anchor::kTopRight, {220, 100}, {-150, -110}), "heart",
               hud_tag::kLives);
    el::Image& level =
        Panel(hud, "Level", At(anchor::kTop, {440, 120}, {0, -110}), palette::kBlue, 60);
    el::Text& title = Label(level.gameObject(), "Text", "", Sized({400, 110}), 64);
    title.shrinkToFit = true;  // "CHALLENGE 10" as well as "LEVEL 1"
    title.gameObject().SetTag(hud_tag::kLevel);
}

/// The guide: a finger (a white tip in a soft dark ring) placed on the screen by the guide, and a
/// line in a pill under the HUD.
void AddGuide(el::Scene& scene) {
    el::GameObject& canvas = scene.CreateObject("Guide");
    canvas.AddComponent<el::Canvas>().sortingOrder = kGuideOrder;
    auto& guide = canvas.AddComponent<Guide>();
    el::GameObject& finger = Place(canvas, "Finger", At({0, 0}, {110, 110}));
    Panel(finger, "Ring", Sized({170, 170}), palette::kInk, 85);
    Panel(finger, "Tip", Sized({100, 100}), palette::kWhite, 50);
    finger.SetActive(false);
    guide.finger = finger.GetComponent<el::RectTransform>();
    el::Image& pill =
        Panel(canvas, "Line", At(anchor::kTop, {820, 100}, {0, -kHudRoom - 20}), palette::kInk, 50);
    el::Text& line = Label(pill.gameObject(), "Text", "", Sized({780, 90}), 46);
    line.shrinkToFit = true;
    InLandscape(pill.gameObject(), At(anchor::kTop, {820, 100}, {0, -250}));
    pill.gameObject().SetActive(false);
    guide.linePill = &pill.gameObject();
    guide.line = line;
}

/// The pill that says the player's progress could not be saved, shown while saving fails.
void SaveNoticePill(el::Scene& scene) {
    el::GameObject& root = scene.CreateObject("Save Notice");
    root.AddComponent<el::Canvas>().sortingOrder = kSaveNoticeOrder;
    el::Image& pill =
        Panel(root, "Pill", kSaveNoticeSpot, palette::kPink, kSaveNoticeSpot.size.y / 2);
    Label(pill.gameObject(), "Text", "Progress not saved — will retry",
          Sized({kSaveNoticeSpot.size.x - 60, kSaveNoticeSpot.size.y}), kSmallestText + 2)
        .gameObject()
        .SetTag(hud_tag::kSaveNotice);
    pill.gameObject().SetActive(false);
    root.AddComponent<SaveNotice>().notice = pill.gameObject();
}

/// A round button of the column under the coin or life display.
el::Button& SideButton(el::GameObject& menu, const std::string& name, el::Vec2 anchorPoint, int row,
                       el::Color color, const char* picture) {
    // The offset points inwards from the edge: an anchor with x 0 is on the left and gets +110,
    // any other gets -110. Rows are 170 apart for buttons 140 high, so row 0 is at -270, row 1 at
    // -440, and 30 stays free between them.
    float x = anchorPoint.x == 0 ? 110 : -110;
    return RoundButton(menu, name, At(anchorPoint, {140, 140}, {x, -270 - row * 170.0f}), color,
                       picture);
}

/// The big start button at the bottom, clear of the banner strip (on a screen wider than tall in
/// the corner beside the lot, under the column of buttons); it pops up where it stays (a finger
/// that meets it early still hits it) and gently pulses three times. It then stands still, as a
/// menu left alone does, so that the screen is not drawn again and again for nothing.
el::Button& StartButton(el::GameObject& menu) {
    constexpr el::Vec2 kSize{520, 380};
    el::GameObject& group =
        Place(menu, "Start Group", At(anchor::kBottom, kSize, {0, kBannerRoom + 240}));
    InLandscape(group, At({1, 0}, kSize, {-(40 + kSize.x / 2), kBannerRoom + 200}));
    Animate(group,
            Tween(AnimationTypes::Scale, {0.6f, 0.6f, 1}, {1, 1, 1}, 0.35f, el::Ease::OutBack),
            Tween(AnimationTypes::Scale, {1, 1, 1}, {0, 0, 1}, 0.2f, el::Ease::InBack));
    el::Button& start = PillButton(group, "Start", At(anchor::kBottom, {500, 180}, {0, 90}),
                                   palette::kGreen, "PLAY", "play");
    auto& pulse = start.gameObject().AddComponent<el::TweenAnimation>();
    pulse.from = {1, 1, 1};
    pulse.to = {1.06f, 1.06f, 1};
    pulse.duration = 0.7f;
    pulse.ease = el::Ease::InOutSine;
    pulse.loops = 6;  // out and back three times, ending at its own size
    pulse.loopType = el::LoopType::Yoyo;
    pulse.ignoreTimeScale = true;
    pulse.autoPlay = true;
    return start;
}

/// The line above the start button that says what to do, on two lines where it needs them.
el::Text& StartTip(el::Button& start, const std::string& text) {
    el::Image& tip = Panel(start.gameObject(), "Hint", At(anchor::kTop, {500, 140}, {0, 100}),
                           palette::kHudPill, 40);
    return Label(tip.gameObject(), "Text", text, Sized({460, 140}), 42);
}

/// A row of the settings card: a picture, a name and the switch.
el::Button& SwitchRow(el::GameObject& card, const std::string& name, float y, const char* picture,
                      el::Color color, el::Image*& switchImage) {
    el::GameObject& row = Place(card, name, Sized({700, 150}, {0, y}));
    MoveInLandscape(row, {-360, y - 100});  // a column on the left
    el::Image& badge = Panel(row, "Badge", At(anchor::kLeft, {120, 120}, {60, 0}), color, 60);
    Icon(badge.gameObject(), "Icon", picture, Sized({76, 76}));
    Label(row, "Name", name, At(anchor::kLeft, {330, 120}, {315, 0}), 48, palette::kInk,
          el::Alignment::MiddleLeft);
    el::GameObject& toggle =
        Place(row, "Switch", At(anchor::kRight, {220, kSmallestControl}, {-110, 0}));
    switchImage = &toggle.AddComponent<el::Image>();
    switchImage->picture = "toggle_on";
    return toggle.AddComponent<el::Button>();
}

/// Wires a plain menu's button to close the menu on top.
void ClosesMenu(el::Button& button) {
    button.onClick.AddPersistentListener([] {
        if (MenuController* controller = MenuController::Instance())
            controller->CloseMenu();
    });
}

/// Wires a plain menu's button to open the menu of `type` over the current one.
void OpensMenu(el::Button& button, MenuType type) {
    button.onClick.AddPersistentListener([type] {
        if (MenuController* controller = MenuController::Instance())
            controller->OpenMenu(type);
    });
}

}  // namespace

namespace build {

Menu& MainMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<MainMenu>(canvas, "Main Menu", MenuType::Main, false);
    el::GameObject& go = menu.gameObject();
    menu._restartButton = SideButton(go, "Restart", anchor::kTopLeft, 0, palette::kBlue, "restart");
    menu._settingButton = SideButton(go, "Settings", anchor::kTopRight, 0, palette::kBlue, "gear");
    menu._challengesButton =
        SideButton(go, "Challenges", anchor::kTopRight, 1, palette::kPurple, "star");
    el::Button& start = StartButton(go);
    menu._startButton = start;
    menu._startTipText = StartTip(start, "Swipe the cars out of the lot");
    menu._runnerTip = "Drag to dodge, grab the coins";
    el::Button& hint = SideButton(go, "Hint", anchor::kTopLeft, 1, palette::kOrange, "bulb");
    menu._hintButton = hint;
    el::Image& price = Panel(hint.gameObject(), "Price", At(anchor::kBottom, {130, 56}, {0, -10}),
                             palette::kHudPill, 28);
    menu._hintPriceText = Label(price.gameObject(), "Text", "", Sized({120, 56}), 38);
    menu._hintPriceText->shrinkToFit = true;
    menu._hintVideoMark = Icon(price.gameObject(), "Video", "video", Sized({48, 48})).gameObject();
    return menu;
}

Menu& ChallengeGameMenuObject(el::GameObject& canvas) {
    auto& menu =
        MenuObject<ChallengeGameMenu>(canvas, "Challenge Menu", MenuType::ChallengeGameMenu, false);
    el::GameObject& go = menu.gameObject();
    menu._backButton = SideButton(go, "Back", anchor::kTopLeft, 0, palette::kBlue, "back");
    menu._settingButton = SideButton(go, "Settings", anchor::kTopRight, 0, palette::kBlue, "gear");
    el::Button& start = StartButton(go);
    menu._startButton = start;
    // The returned label is not kept, as this menu has a single wording.
    StartTip(start, "Clear the lot to win the challenge");
    return menu;
}

Menu& SettingMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<SettingMenu>(canvas, "Setting Menu", MenuType::Setting, true);
    el::GameObject& card = ModalCard(menu.gameObject(), {860, 920}, "SETTINGS");
    el::Image* sfx = nullptr;
    el::Image* music = nullptr;
    el::Image* vibration = nullptr;
    menu._sfxButton = SwitchRow(card, "SOUND", 250, "speaker", palette::kOrange, sfx);
    menu._musicButton = SwitchRow(card, "MUSIC", 100, "music", palette::kPurple, music);
    menu._vibrationButton =
        SwitchRow(card, "VIBRATION", -50, "vibration", palette::kGreen, vibration);
    menu._sfxImage = sfx;
    menu._MusicImage = music;
    menu._vibrationImage = vibration;
    menu._iconTrue = "toggle_on";
    menu._iconFalse = "toggle_off";
    menu._backButton = CloseButton(card, "Close");
    CardInLandscape(card, {1500, 700});

    // The credits sit behind a small button of their own; the back key closes them.
    el::Button& credits = PillButton(card, "Credits", At(anchor::kBottom, kCardPill, {-180, 90}),
                                     palette::kInk, "CREDITS");
    InLandscape(credits.gameObject(), Sized(kCardPill, {200, -100}));  // a block on the right
    OpensMenu(credits, MenuType::Credit);
    el::Button& privacy = PillButton(card, "Privacy", At(anchor::kBottom, kCardPill, {180, 90}),
                                     palette::kInk, "PRIVACY");
    InLandscape(privacy.gameObject(), Sized(kCardPill, {560, -100}));
    OpensMenu(privacy, MenuType::Privacy);
    // The progress code: to write down, and to bring progress from another device.
    el::Button& saveCode = PillButton(card, "SaveCode", At(anchor::kBottom, kCardPill, {-180, 240}),
                                      palette::kBlue, "SAVE CODE");
    InLandscape(saveCode.gameObject(), Sized(kCardPill, {200, 60}));
    OpensMenu(saveCode, MenuType::SaveCode);
    el::Button& enterCode =
        PillButton(card, "EnterCode", At(anchor::kBottom, kCardPill, {180, 240}), palette::kBlue,
                   "ENTER CODE");
    InLandscape(enterCode.gameObject(), Sized(kCardPill, {560, 60}));
    OpensMenu(enterCode, MenuType::EnterCode);
    return menu;
}

Menu& GameplayMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<GameplayMenu>(canvas, "Gameplay Menu", MenuType::Gameplay, false);
    el::GameObject& go = menu.gameObject();
    el::Image& track =
        Panel(go, "Progress", At(anchor::kTop, {600, 44}, {0, -260}), palette::kHudPill, 22);
    // The same size as the track, so that a fill amount of 1 covers it exactly; it starts at 0, an
    // empty bar.
    el::Image& fill = Panel(track.gameObject(), "Fill", Sized({600, 44}), palette::kGreen, 22);
    fill.fillAmount = 0;
    menu._fillImage = fill;
    // The stage numbers flank the bar: it ends 300 from the middle, and a label 100 wide centred
    // at 370 begins at 320, leaving 20 free.
    menu._currentStageText = Label(go, "Stage", "1", At(anchor::kTop, {100, 80}, {-370, -260}), 52);
    menu._nextStageText =
        Label(go, "Next Stage", "2", At(anchor::kTop, {100, 80}, {370, -260}), 52);
    menu._scoreText = Label(go, "Score", "0", At(anchor::kTop, {400, 90}, {0, -350}), 64);
    menu._restartButton = SideButton(go, "Restart", anchor::kTopLeft, 0, palette::kBlue, "restart");
    return menu;
}

Menu& ExitMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<Menu>(canvas, "Exit Menu", MenuType::Exit, true);
    el::GameObject& card = ModalCard(menu.gameObject(), {820, 620}, "LEAVING?", palette::kPink);
    Label(card, "Question", "Are you sure you want to stop playing?", Sized({680, 200}, {0, 60}),
          50, palette::kInk);
    el::Button& stay =
        PillButton(card, "cancel", Sized({320, 140}, {-175, -170}), palette::kGreen, "STAY");
    ClosesMenu(stay);
    el::Button& quit =
        PillButton(card, "confirm", Sized({320, 140}, {175, -170}), palette::kPink, "QUIT");
    // Leaving goes through the ad facade, which may show its exit advertisement first.
    el::Handle<Menu> self(menu);
    quit.onClick.AddPersistentListener([self] {
        if (AdManager* ads = AdManager::Instance())
            ads->ShowBeforeExit();
        else if (self)
            self->scene().application().Quit();
    });
    return menu;
}

Menu& CreditMenuObject(el::GameObject& canvas) {
    auto& menu = MenuObject<Menu>(canvas, "Credit Menu", MenuType::Credit, true);
    // Larger than the settings card it opens from, which it hides whole, close button included.
    el::GameObject& card = ModalCard(menu.gameObject(), {960, 1000}, "CREDITS");
    CardInLandscape(card, {960, 780});
    MoveInLandscape(
        Label(card, "Game", "EXIT LANE", Sized({700, 120}, {0, 250}), 80, palette::kBlue)
            .gameObject(),
        {0, 220});
    el::Text& lines = Label(
        card, "Lines",
        "A parking-lot puzzle\n\nMade with SDL2, OpenGL, Box2D,\nSQLite, nlohmann/json, fmt\nand "
        "DejaVu Sans",
        Sized({860, 480}, {0, -60}), 44, palette::kInk);
    MoveInLandscape(lines.gameObject(), {0, -90});
    ClosesMenu(CloseButton(card, "close"));
    return menu;
}

}  // namespace build

void AssembleInterface(el::Scene& scene, int challengeCount) {
    Hud(scene);
    SaveNoticePill(scene);
    AddGuide(scene);
    scene.Instantiate(
        [challengeCount](el::GameObject& root) {
            root.AddComponent<el::Canvas>().sortingOrder = kMenusOrder;
            // Registration order; each menu starts hidden.
            Menu* menus[] = {
                &build::MainMenuObject(root),
                &build::GameplayMenuObject(root),
                &build::ChallengeGameMenuObject(root),
                &build::ChallengesPanelMenuObject(root, challengeCount),
                &build::EndScreenMenuObject(root),
                &build::ClaimPanelMenuObject(root),
                &build::GameOverMenuObject(root),
                &build::SettingMenuObject(root),
                &build::CreditMenuObject(root),
                &build::ExitMenuObject(root),
                &build::PrivacyMenuObject(root),
                &build::SaveCodeMenuObject(root),
                &build::EnterCodeMenuObject(root),
                &build::ConsentMenuObject(root),
            };
            auto& controller = root.AddComponent<MenuController>();
            for (Menu* menu : menus)
                controller._menus.push_back(menu);
            root.AddComponent<MenuInput>();
        },
        "Menus");
}

}  // namespace exitlane
