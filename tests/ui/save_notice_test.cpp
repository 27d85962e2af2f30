// The notice that the player's progress could not be saved: on screen while the store refuses
// writes, the game playing on, and gone once a later change is saved.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "content/game_scene.h"
#include "headless/scenario_runner.h"
#include "persistence/data_manager.h"
#include "platform/prefs.h"
#include "platform_store/temp_folder.h"
#include "scenario/scenario_commands.h"
#include "support/outside_services.h"

namespace exitlane {
namespace {

/// The game on a store in a folder of its own, driven as `exitlane sim` drives it, with the
/// store's file reachable beside the game's own connection to make it refuse writes.
class SaveNoticeTest : public testing::Test {
protected:
    SaveNoticeTest() {
        el::OpenPreferenceStore(_folder.path());
        DataManager::Reset();
        testing_support::ResetOutsideServices();
        EXPECT_TRUE(
            BuildGameScene(_engine.scene(), {.levelFile = TESTS_DIR "/e2e/leave-lot.json"}));
        AddGameScenarioCommands(_runner);
        _runner.Frames(3);
    }
    ~SaveNoticeTest() override { el::InstallPrefs(nullptr); }

    void Run(const std::string& command) { ASSERT_EQ(_runner.Execute(command), "") << command; }

    /// The `saveNotice` field of a dump made a frame later: the notice follows the store from
    /// the next frame.
    nlohmann::json Notice() {
        _runner.Frames(1);
        _out.str("");
        _runner.Dump();
        std::string line = _out.str();
        line = line.substr(line.rfind("dump ") + 5);
        return nlohmann::json::parse(line)["saveNotice"];
    }

    /// Runs `sql` on the store's file, as another program would.
    void Exec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((_folder.path() / el::kPreferenceFileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    el::testing::TempFolder _folder;
    el::Engine _engine;
    std::ostringstream _out;
    el::ScenarioRunner _runner{_engine, _out};
};

TEST_F(SaveNoticeTest, ShowsWhileTheStoreRefusesWritesAndGoesOnceAChangeIsSaved) {
    const nlohmann::json kShown = "Progress not saved — will retry";
    Run("click Main/_settingButton");
    Run("click Setting/_musicButton");
    EXPECT_EQ(Notice(), nullptr);

    for (const char* event : {"INSERT", "UPDATE"})
        Exec(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
             " ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Run("click Setting/_musicButton");
    EXPECT_EQ(Notice(), kShown);
    // The game plays on: the switch still answers, and the notice stays while saving fails.
    Run("click Setting/_musicButton");
    Run("frames 30");
    EXPECT_EQ(Notice(), kShown);

    // Fixed in the store, it is said until the next change is saved.
    Exec("DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE");
    Run("frames 5");
    EXPECT_EQ(Notice(), kShown);
    Run("click Setting/_musicButton");
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(el::Prefs().WriteFailure(), "");
}

}  // namespace
}  // namespace exitlane
