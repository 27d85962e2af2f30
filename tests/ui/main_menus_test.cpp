// The main menu, the settings and the challenge start menu on the game's scene.

#include "audio/sound_controller.h"
#include "game_menus_fixture.h"
#include "platform/prefs.h"
#include "platform/ui_image.h"
#include "ui/menus/gameplay_menu.h"
#include "ui/menus/setting_menu.h"

namespace {

using exitlane::MenuType;
using exitlane::SettingMenu;
using exitlane::SoundController;
using ui_test::GameMenusTest;

using MainMenuTest = GameMenusTest;

// The first half starts the prepared level and checks what play looks like; the second presses
// restart during play, and the level must run again without the start button coming back.
TEST_F(MainMenuTest, StartHidesItselfForTheWholeLevelAndRestartPlaysAgain) {
    Build();
    EXPECT_EQ(Stack(), std::vector{MenuType::Main});
    EXPECT_FALSE(game().isGameStarted) << "a prepared level waits for start";

    // The reference is taken before the click so that the same button can still be checked once it
    // has hidden itself, and again after the restart.
    el::Button& start = Button(MenuType::Main, "_startButton");
    Click(MenuType::Main, "_startButton");
    EXPECT_TRUE(game().isGameStarted);
    EXPECT_FALSE(start.gameObject().activeSelf());
    EXPECT_EQ(Stack(), std::vector{MenuType::Main}) << "the main menu stays open during play";

    // Created only after the first start, so the list holds just the restart's event and its size
    // can be checked as exactly 1.
    exitlane::testing::LevelEvents events;
    Click(MenuType::Main, "_restartButton");
    Frames(2);
    EXPECT_TRUE(game().isGameStarted);
    EXPECT_FALSE(start.gameObject().activeSelf());
    // An ASSERT, because the next line indexes starts[0] and an empty list must end the test
    // first.
    ASSERT_EQ(events.starts.size(), 1u);
    EXPECT_EQ(events.starts[0].from, "restart");
}

TEST_F(MainMenuTest, SettingsAndChallengesOpenOverTheMainMenu) {
    Build();
    // Set after Build() and before the challenge menu opens, so a text of "70" shows that the
    // value was fetched no earlier than this.
    session().UserCoins = 70;
    Click(MenuType::Main, "_settingButton");
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the two types would split the macro's arguments.
    EXPECT_EQ(Stack(), (std::vector{MenuType::Main, MenuType::Setting}));
    Click(MenuType::Setting, "_backButton");
    EXPECT_EQ(Stack(), std::vector{MenuType::Main});

    Click(MenuType::Main, "_challengesButton");
    EXPECT_EQ(Stack(), (std::vector{MenuType::Main, MenuType::ChallengesPanel}));
    EXPECT_EQ(Text("CurrentCoin"), "70") << "the texts are brought up to date";
}

TEST_F(MainMenuTest, BackKeyOnTheMainMenuAsksAndTheQuestionCanBeAnswered) {
    Build();
    engine.input().QueueBack();
    Frames(30);
    EXPECT_EQ(Stack(), (std::vector{MenuType::Main, MenuType::Exit}));
    Click(MenuType::Exit, "cancel");
    EXPECT_EQ(Stack(), std::vector{MenuType::Main});
    // Cancelling must leave the quit request unset. The question is then raised a second time,
    // which shows that a cancelled one does not use up the back key.
    EXPECT_FALSE(engine.application().quitRequested());

    engine.input().QueueBack();
    Frames(30);
    Click(MenuType::Exit, "confirm");
    EXPECT_TRUE(engine.application().quitRequested());
}

// settings() and sound() look their object up on each call and keep no reference. That matters
// where a test calls Reload() and then reads the new scene's controller.
class SettingsTest : public GameMenusTest {
protected:
    SettingMenu& settings() { return Menu<SettingMenu>(MenuType::Setting); }
    std::string Icon(const el::Handle<el::Image>& image) { return image->picture; }
    SoundController& sound() { return *SoundController::Instance(); }
};

TEST_F(SettingsTest, IconsFollowTheStoredKeysAnAbsentKeyCountingAsOn) {
    // The stored value is inverted: 1 means off. The key is written before Build() so it is in
    // place when the scene comes up, while the other two keys stay absent and must read as on.
    el::Prefs().SetInt("musicState", 1);
    Build();
    Click(MenuType::Main, "_settingButton");
    EXPECT_EQ(Icon(settings()._sfxImage), "toggle_on");
    EXPECT_EQ(Icon(settings()._MusicImage), "toggle_off");
    EXPECT_EQ(Icon(settings()._vibrationImage), "toggle_on");
}

TEST_F(SettingsTest, EachSwitchFlipsTheSoundControllerStoresItsKeyAndShowsItsIcon) {
    const struct {
        const char* button;
        const char* key;
        // Pointers to members let one loop body check a different flag and icon for each row, so a
        // new switch needs only a new row.
        bool SoundController::*flag;
        el::Handle<el::Image> SettingMenu::*icon;
    } switches[] = {
        {"_sfxButton", "sfxState", &SoundController::_fxEnable, &SettingMenu::_sfxImage},
        {"_musicButton", "musicState", &SoundController::_musicEnable, &SettingMenu::_MusicImage},
        {"_vibrationButton", "vibrationState", &SoundController::_vibrationEnable,
         &SettingMenu::_vibrationImage},
    };
    Build();
    Click(MenuType::Main, "_settingButton");
    for (const auto& s : switches) {
        SCOPED_TRACE(s.button);
        // The starting state is read, not assumed, so the expectations below hold whether the
        // switch begins on or off.
        bool before = sound().*s.flag;
        Click(MenuType::Setting, s.button);
        EXPECT_EQ(sound().*s.flag, !before);
        // A switch that was on is now off, and off is stored as 1. The default of -1 matches
        // neither state, so a key that was not written fails the check.
        EXPECT_EQ(el::Prefs().GetInt(s.key, -1), before ? 1 : 0);
        EXPECT_EQ(Icon(settings().*s.icon), before ? "toggle_off" : "toggle_on");
        // The second press covers the opposite direction and puts the switch back as it was found
        // before the next row runs.
        Click(MenuType::Setting, s.button);
        EXPECT_EQ(sound().*s.flag, before);
        EXPECT_EQ(el::Prefs().GetInt(s.key, -1), before ? 0 : 1);
        EXPECT_EQ(Icon(settings().*s.icon), before ? "toggle_on" : "toggle_off");
    }
}

TEST_F(SettingsTest, ASwitchTurnedOffStaysOffAfterTheNextLevelLoads) {
    Build();
    exitlane::DataManager::SaveData();
    Reload();  // a player whose progress the game has loaded
    Click(MenuType::Main, "_settingButton");
    Click(MenuType::Setting, "_musicButton");
    // An ASSERT, because the checks after the reload say something only if the music really went
    // off here.
    ASSERT_FALSE(sound()._musicEnable);
    Reload();
    EXPECT_FALSE(sound()._musicEnable) << "the new scene's sound controller";
    Click(MenuType::Main, "_settingButton");
    EXPECT_EQ(Icon(settings()._MusicImage), "toggle_off");
    // This press must act on the reloaded state. A menu that still took the music for on would
    // switch it off once more, and the flag below would stay false.
    Click(MenuType::Setting, "_musicButton");
    EXPECT_TRUE(sound()._musicEnable) << "one press turns it on again";
    EXPECT_EQ(Icon(settings()._MusicImage), "toggle_on");
}

TEST_F(SettingsTest, WithoutIconsTheSwitchesStillWorkAndStore) {
    Build();
    // Emptied before the menu opens, so neither the opening nor the press has an icon from this
    // list to show.
    settings()._iconTrue.clear();
    Click(MenuType::Main, "_settingButton");
    // Read after opening and before the press, as the picture that the press must leave unchanged.
    std::string shown = Icon(settings()._sfxImage);
    Click(MenuType::Setting, "_sfxButton");
    // The state changes although the picture cannot: 1 is stored for off, and sfxState() reports
    // false.
    EXPECT_EQ(el::Prefs().GetInt("sfxState", -1), 1);
    EXPECT_FALSE(settings().sfxState());
    EXPECT_EQ(Icon(settings()._sfxImage), shown);
}

TEST_F(SettingsTest, BackLocksItselfAtOnceSoASecondPressDoesNothing) {
    Build();
    Click(MenuType::Main, "_settingButton");
    // The press goes to the button's place on the screen and does not invoke its action directly,
    // which is why a backdrop lying over it can stop it.
    Click(MenuType::Main, "_challengesButton");  // under the settings' backdrop: not reached
    EXPECT_EQ(Stack(), (std::vector{MenuType::Main, MenuType::Setting}));

    el::Button& back = Button(MenuType::Setting, "_backButton");
    // Tap and not Click: it runs two frames, so the lock can be seen while the menu is still
    // closing. Click would add 30 more and let the closing finish.
    Tap(MenuType::Setting, "_backButton");
    EXPECT_FALSE(back.interactable);
    Tap(MenuType::Setting, "_backButton");  // again, while the menu closes
    Frames(30);
    // A second close would have taken Main off as well and left the stack empty.
    EXPECT_EQ(Stack(), std::vector{MenuType::Main}) << "one close, not two";
    Click(MenuType::Main, "_settingButton");
    EXPECT_TRUE(back.interactable) << "unlocked when the menu opens again";
}

TEST_F(SettingsTest, CreditsOpenFromTheSettingsAndTheBackKeyClosesThem) {
    Build();
    Click(MenuType::Main, "_settingButton");
    Click(MenuType::Setting, "Credits");
    EXPECT_EQ(Stack(), (std::vector{MenuType::Main, MenuType::Setting, MenuType::Credit}));
    // One back key press takes off the credits alone; the settings below must stay open.
    engine.input().QueueBack();
    Frames(30);
    EXPECT_EQ(Stack(), (std::vector{MenuType::Main, MenuType::Setting}));
}

using GameplayMenuTest = GameMenusTest;

// The update methods are called directly, with no level played, so the texts depend only on the
// stored stage and the arguments.
TEST_F(GameplayMenuTest, ShowsTheStoredStageAndTheNextOne) {
    Build();
    auto& display = Menu<exitlane::GameplayMenu>(MenuType::Gameplay);
    display.UpdateProgressText();
    // No stage has been stored by this test yet, and the display then starts from 1.
    EXPECT_EQ(display._currentStageText->text, "1");
    EXPECT_EQ(display._nextStageText->text, "2");
    // The second text is the stored stage plus one, so 7 must give "7" and "8" once the progress
    // text is updated again.
    el::Prefs().SetInt("stage", 7);
    display.UpdateProgressText();
    display.UpdateScoreText(1250);
    display.UpdateProgressFill(0.25f);
    EXPECT_EQ(display._currentStageText->text, "7");
    EXPECT_EQ(display._nextStageText->text, "8");
    EXPECT_EQ(display._scoreText->text, "1250");
    // 0.25 has an exact binary form, so comparing the floats for equality is sound here.
    EXPECT_EQ(display._fillImage->fillAmount, 0.25f);
}

}  // namespace
