// The game's scenario commands: swipes that drive the game like a finger, the game's dump fields,
// and runs that repeat to the letter.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>

#include "content/game_scene.h"
#include "headless/scenario_runner.h"
#include "persistence/data_manager.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "scenario/scenario_commands.h"
#include "support/outside_services.h"

namespace exitlane {
namespace {

// Runs short command scripts through the scenario runner on one demo level and compares the text
// that comes back. RunScript builds the services, the engine and the scene anew for each script
// and hands back the exit code, the output and the errors. The fixture holds the clock still
// around those runs, which lets a test compare whole dumps letter for letter. One test first
// builds an engine by hand, to learn where the car stands on the screen before it scripts a
// finger.
const std::string kLevel = TESTS_DIR "/e2e/leave-lot.json";

// What one script left behind: the runner's exit code, everything it wrote to its log stream, and
// its error messages apart from that.
struct Result {
    int code;
    std::string out, errors;
};

/// Runs `script` on a fresh engine playing the demo level as a new player, with the game's
/// commands, once the game manager has built the level (two frames) and the player has pressed
/// start on the main menu (two more). There is no data folder, so the outside services report
/// themselves unavailable.
Result RunScript(const std::string& script) {
    // Locals go in reverse order, so the engine and its scene are gone before the outside services
    // and the preference store are put back.
    el::ScopedInstall<el::PreferenceStore> prefs(nullptr);
    DataManager::Reset();
    testing_support::FreshOutsideServices services;
    testing_support::AnswerAgreementCard();
    el::Engine engine;
    std::ostringstream out, errors;
    el::ScenarioRunner runner(engine, out);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(BuildGameScene(engine.scene(), {.levelFile = kLevel}));
    AddGameScenarioCommands(runner);
    runner.Frames(2);
    EXPECT_TRUE(runner.Execute("click Main/_startButton"));
    std::istringstream in(script);
    // The name given here is what an error message starts with, as in "test.sim:1: ".
    int code = runner.Run(in, "test.sim", errors);
    return {code, out.str(), errors.str()};
}

/// The clock stands still at 2024-03-05T13:05:09, so that dumps do not depend on the moment.
class GameScenario : public testing::Test {
protected:
    // It lasts for the whole test, so two runs in one test are both made under it.
    el::ScopedInstall<el::Clock> _clock{
        std::make_unique<el::ManualClock>(*el::ParseIsoDateTime("2024-03-05T13:05:09"))};
};

TEST_F(GameScenario, DumpsTheSessionAndTheCars) {
    Result run = RunScript("dump\n");
    ASSERT_EQ(run.code, 0) << run.errors;
    // The output is compared whole, start-up log lines included, so a new log line or dump field
    // fails here. Frame 4 is the two frames of RunScript plus the two of the start click, and 4 /
    // 60 s gives the time 0.0667.
    EXPECT_EQ(run.out,
              "log info Successfully registered all menus.\n"
              "log error Could not resolve all Firebase dependencies: UnavailableMissing\n"
              "log warning Firebase is not init\n"
              "dump {\"frame\":4,\"time\":0.0667,"
              "\"level\":{\"human\":1,\"index\":0,\"challenge\":false},\"lives\":3,"
              "\"coins\":0,\"playing\":true,"
              "\"menu\":{\"current\":\"Main\",\"stack\":[\"Main\"],\"texts\":[],"
              "\"pictures\":[\"restart\",\"gear\",\"star\",\"bulb\",\"video\"]},"
              "\"cars\":[{\"name\":\"car-1\","
              "\"position\":[2.0,0.6,-3.0],\"yaw\":90.0,\"moving\":false,\"driving\":false}],"
              "\"texts\":{\"CurrentCoin\":\"0\",\"LifeCount\":\"3\",\"LevelNumber\":\"LEVEL 1\"},"
              "\"ad\":{\"screen\":null,\"banner\":false},"
              "\"adLoads\":{\"personalised\":0,\"nonPersonalised\":0,\"screen\":null},"
              "\"privacy\":{\"decided\":true,\"agreed\":true},"
              "\"shell\":{\"clipboard\":\"\",\"opened\":\"\",\"keepStorageAsked\":0},"
              "\"hint\":null,\"saveNotice\":null,\"clock\":\"2024-03-05T13:05:09\"}\n");
}

TEST_F(GameScenario, ASwipeDrivesTheCarAsAFingerDoes) {
    el::Vec2 car;
    {
        // Gone before the runs: the managers of one engine at a time.
        el::Engine engine;
        ASSERT_TRUE(BuildGameScene(engine.scene(), {.levelFile = kLevel}));
        // The level is built after two frames, as in RunScript; before that there would be no car
        // to aim at.
        for (int i = 0; i < 2; ++i)
            engine.Frame(1.0 / 60);
        // The same point as car-1's position in the dump above, turned into screen pixels.
        car = el::Camera::main(engine.scene())->WorldToScreenPoint({2, 0.6f, -3});
    }
    // The finger goes down on the car and moves 80 pixels to the right at the same height. A frame
    // between the steps lets the game see the press before the drag, and the drag before the
    // release.
    std::string finger = fmt::format("press {} {}\nframes 1\ndrag {} {}\nframes 1\nrelease\n",
                                     car.x, car.y, car.x + 80, car.y);
    // Both ways of moving the car must pass the same check, which is what makes the command equal
    // to the finger.
    for (const std::string& move : {std::string("swipe car-1 +1\n"), finger}) {
        Result run = RunScript(move + "seconds 1\ndump\n");
        ASSERT_EQ(run.code, 0) << run.errors;
        EXPECT_NE(run.out.find("\"driving\":true"), std::string::npos) << move << run.out;
    }
}

TEST_F(GameScenario, TheSameScriptGivesTheSameOutputEveryTime) {
    // The dumps fall 1.5 and 4.5 seconds after the swipe, so both the drive and what follows it
    // are compared.
    const std::string script = "swipe car-1 +1\nseconds 1.5\ndump\nseconds 3\ndump\n";
    Result first = RunScript(script);
    ASSERT_EQ(first.code, 0) << first.errors;
    // Without this, two runs in which nothing moved would also count as equal.
    EXPECT_NE(first.out.find("\"driving\":true"), std::string::npos) << first.out;
    EXPECT_EQ(RunScript(script).out, first.out);
}

// A faulty script line and its message, without the "test.sim:1: " that the test puts in front.
struct ErrorCase {
    std::string line;
    std::string error;
};

class CommandErrors : public GameScenario, public testing::WithParamInterface<ErrorCase> {};

TEST_P(CommandErrors, NameTheLineAndStop) {
    Result run = RunScript(GetParam().line + "\ndump\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.errors, "test.sim:1: " + GetParam().error + "\n");
    EXPECT_EQ(run.out.find("dump "), std::string::npos) << "nothing after the error runs";
}

// Main/_startButton is a real button, but RunScript has already pressed it, so it is off the
// screen by the time the script runs. In the last case only the first slash parts menu from
// button, which leaves "9/unlockBtn" as the button's name.
INSTANTIATE_TEST_SUITE_P(
    GameScenario, CommandErrors,
    testing::Values(
        ErrorCase{"swipe car-9 +1", "swipe: no car named \"car-9\""},
        ErrorCase{"swipe car-1 1", "swipe: the sense must be +1 or -1"},
        ErrorCase{"swipe car-1", "usage: swipe NAME +1|-1"},
        ErrorCase{"click Main", "usage: click MENU/FIELD"},
        ErrorCase{"click Shop/_buyButton",
                  "click: \"Shop\" is not a menu type, nor a shown object with a button "
                  "\"_buyButton\""},
        ErrorCase{"click Ad/close",
                  "click: \"Ad\" is not a menu type, nor a shown object with a button \"close\""},
        ErrorCase{"click Pause/_resumeButton", "click: the scene has no Pause menu"},
        ErrorCase{"click Main/_playButton", "click: the Main menu has no button \"_playButton\""},
        ErrorCase{"click Main/_startButton", "click: Main/_startButton is not on screen"},
        ErrorCase{"click Setting/_sfxButton", "click: Setting/_sfxButton is not on screen"},
        ErrorCase{"click ChallengesPanel/9/unlockBtn",
                  "click: the ChallengesPanel menu has no button \"9/unlockBtn\""}));

}  // namespace
}  // namespace exitlane
