// The guide: a finger that shows a new player the swipe until the first one, and a line for the
// first wall in a car's lane, each seen once in the life of the game.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/game_scene.h"
#include "headless/scenario_runner.h"
#include "persistence/consts.h"
#include "persistence/data_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/service_slot.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_text.h"
#include "play/car.h"
#include "play/guide.h"
#include "scenario/scenario_commands.h"
#include "support/outside_services.h"

namespace exitlane {
namespace {

const std::string kOneWayLot = EXITLANE_SOURCE_DIR "/levels/001.json";
const std::string kWalledLot = EXITLANE_SOURCE_DIR "/levels/003.json";

/// A run of the game on one level, started from the main menu. The preferences (where the guide
/// keeps what was seen) outlive the run: a second run is the same player coming back.
class GameRun {
public:
    explicit GameRun(const std::string& level) : _runner(_engine, _ignored) {
        DataManager::Reset();
        _engine.input().SetScreenSize(540, 960);
        testing_support::AnswerAgreementCard();
        EXPECT_TRUE(BuildGameScene(_engine.scene(), {.levelFile = level}));
        AddGameScenarioCommands(_runner);
        _runner.Frames(2);
        EXPECT_TRUE(_runner.Execute("click Main/_startButton").has_value());
        _runner.Frames(30);
    }

    el::ScenarioRunner& runner() { return _runner; }
    Guide& guide() { return *_engine.scene().FindObjectOfType<Guide>(); }
    bool FingerShows() { return guide().finger->gameObject().activeSelf(); }
    /// The line shown, or "" when none is.
    std::string Line() { return guide().linePill->activeSelf() ? guide().line->text : ""; }
    /// Where the finger is on the screen, in pixels.
    el::Vec2 Finger() {
        return guide().finger->anchoredPosition * el::Canvas::ScaleFactor(540, 960);
    }
    el::Vec2 CarOnScreen(const std::string& name) {
        for (Car* car : _engine.scene().FindObjectsOfType<Car>())
            if (car->gameObject().name == name)
                return el::Camera::main(_engine.scene())
                    ->WorldToScreenPoint(car->transform().position());
        return {};
    }

private:
    testing_support::FreshOutsideServices _outside;  // put back after the run's scene is gone
    el::Engine _engine;
    std::ostringstream _ignored;
    el::ScenarioRunner _runner;
};

class GuideTest : public ::testing::Test {
protected:
    /// The player's preferences, shared by the runs of one test.
    el::ScopedInstall<el::PreferenceStore> _prefs{nullptr};
};

TEST_F(GuideTest, TheFingerShowsTheSwipeOfACarThatCanLeaveUntilTheFirstSwipeAndNeverAgain) {
    {
        GameRun run(kOneWayLot);
        ASSERT_TRUE(run.FingerShows());
        // Over a stroke the finger passes over the car that can leave (car-1, across the lot).
        float nearest = 1e9f;
        for (int i = 0; i < 72; ++i) {
            run.runner().Frames(1);
            nearest = std::min(nearest, (run.Finger() - run.CarOnScreen("car-1")).Length());
        }
        EXPECT_LT(nearest, 20);
        EXPECT_TRUE(run.runner().Execute("swipe car-1 +1").has_value());
        run.runner().Frames(1);
        EXPECT_FALSE(run.FingerShows());
        EXPECT_EQ(el::Prefs().GetInt(Guide::kSwipeSeenKey), 1);
        EXPECT_EQ(el::Prefs().GetString(Consts::SAVE_KEY_NAME).find("guide"), std::string::npos)
            << "not in the save document";
    }
    GameRun again(kOneWayLot);
    EXPECT_FALSE(again.FingerShows()) << "seen once, never again";
}

TEST_F(GuideTest, APlayerWhoHasWonALevelNeverSeesTheFinger) {
    GameRun run(kOneWayLot);
    ASSERT_TRUE(run.FingerShows());
    DataManager::Session().SetLevel(2, 0, false);  // level 1 won
    run.runner().Frames(1);
    EXPECT_FALSE(run.FingerShows());
    EXPECT_EQ(el::Prefs().GetInt(Guide::kSwipeSeenKey), 1);
}

TEST_F(GuideTest, TheFirstWallInACarsLaneShowsItsLineForAFewSecondsOnce) {
    el::Prefs().SetInt(Guide::kSwipeSeenKey, 1);
    {
        GameRun run(kWalledLot);
        EXPECT_EQ(run.Line(), Guide::kWallLine);
        EXPECT_TRUE(run.runner().Execute("seconds 4").has_value());
        EXPECT_EQ(run.Line(), "");
    }
    GameRun again(kWalledLot);
    EXPECT_EQ(again.Line(), "");
}

TEST_F(GuideTest, OnlyAWallInACarsLaneIsWorthTheLineAndNotBesideTheFinger) {
    struct Case {
        std::string level;
        bool swipeSeen;
        bool line;
    } cases[] = {
        {kOneWayLot, true, false},                                        // no walls at all
        {EXITLANE_SOURCE_DIR "/levels/ordinary/002.json", true, false},   // none either
        {EXITLANE_SOURCE_DIR "/levels/ordinary/031.json", true, true},    // walls on the lot's edge
        {EXITLANE_SOURCE_DIR "/levels/ordinary/001.json", false, false},  // the finger teaches
        {EXITLANE_SOURCE_DIR "/levels/ordinary/031.json", false, false},
    };
    for (const Case& c : cases) {
        el::ScopedInstall<el::PreferenceStore> newPlayer{nullptr};
        if (c.swipeSeen)
            el::Prefs().SetInt(Guide::kSwipeSeenKey, 1);
        GameRun run(c.level);
        EXPECT_EQ(run.Line(), c.line ? Guide::kWallLine : "")
            << c.level << (c.swipeSeen ? "" : " (finger showing)");
    }
}

}  // namespace
}  // namespace exitlane
