// The notice that the player's progress could not be saved: on screen while the store refuses
// writes or the device does not keep them, the game playing on, and gone once a later change is
// saved and kept.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <sstream>

#include "content/game_scene.h"
#include "headless/scenario_runner.h"
#include "persistence/data_manager.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "platform/shell.h"
#include "scenario/scenario_commands.h"
#include "support/outside_services.h"
#include "support/store_sql.h"
#include "support/temp_folder.h"

namespace exitlane {
namespace {

/// The game on a store in a folder of its own, driven as `exitlane sim` drives it, with the
/// store's file at hand to make it refuse writes.
class SaveNoticeTest : public testing::Test {
protected:
    SaveNoticeTest() {
        el::OpenPreferenceStore(_folder.path());
        DataManager::Reset();
        testing_support::AnswerAgreementCard();
        EXPECT_TRUE(
            BuildGameScene(_engine.scene(), {.levelFile = TESTS_DIR "/e2e/leave-lot.json"}));
        AddGameScenarioCommands(_runner);
        _runner.Frames(3);
    }

    void Run(const std::string& command) {
        ASSERT_TRUE(_runner.Execute(command).has_value()) << command;
    }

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

    std::filesystem::path StoreFile() const { return _folder.path() / el::kPreferenceFileName; }

    el::testing::TempFolder _folder;
    // Put back when the test ends, after the engine and its scene are gone.
    el::ScopedInstall<el::PreferenceStore> _prefs{nullptr};
    testing_support::FreshOutsideServices _outside;
    el::Engine _engine;
    std::ostringstream _out;
    el::ScenarioRunner _runner{_engine, _out};
};

const nlohmann::json kShown = "Progress not saved — will retry";

TEST_F(SaveNoticeTest, ShowsWhileTheStoreRefusesWritesAndGoesOnceAChangeIsSaved) {
    Run("click Main/_settingButton");
    Run("click Setting/_musicButton");
    EXPECT_EQ(Notice(), nullptr);

    testing_support::RefuseWrites(StoreFile());
    Run("click Setting/_musicButton");
    EXPECT_EQ(Notice(), kShown);
    // The game plays on: the switch still answers, and the notice stays while saving fails.
    Run("click Setting/_musicButton");
    Run("frames 30");
    EXPECT_EQ(Notice(), kShown);

    // Fixed in the store, it is said until the next change is saved.
    testing_support::AcceptWrites(StoreFile());
    Run("frames 5");
    EXPECT_EQ(Notice(), kShown);
    Run("click Setting/_musicButton");
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(el::Prefs().WriteFailure(), "");
}

TEST_F(SaveNoticeTest, ShowsWhileTheDeviceDoesNotKeepTheSavesAndGoesOnceItKeepsOne) {
    auto installed = std::make_unique<el::RecordingShell>();
    el::RecordingShell& shell = *installed;
    el::InstallShell(std::move(installed));
    Run("click Main/_settingButton");

    // The browser's storage is full: the store wrote the change, the device did not keep it.
    shell.SetStorageFailure("QuotaExceededError");
    Run("click Setting/_musicButton");
    EXPECT_EQ(Notice(), kShown);
    Run("click Setting/_musicButton");
    Run("frames 30");
    EXPECT_EQ(Notice(), kShown);
    EXPECT_EQ(el::Prefs().WriteFailure(), "");

    // A later copy that succeeds keeps every change so far: nothing more to save.
    shell.SetStorageFailure("");
    EXPECT_EQ(Notice(), nullptr);
}

}  // namespace
}  // namespace exitlane
