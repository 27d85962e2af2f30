/*
 * Runs DataManager through a player's start-ups and saves: a new user, a store from the older
 * release, a good document, a damaged one. A test typically puts raw keys into the in-memory
 * preferences, calls InitSaveData, then compares the shared session with the text left in the
 * store. InitSaveData works once per Reset, so a test that starts up several times has to call
 * Reset in between, and one that needs a clean slate installs a new store as well. Dates come from
 * the fixture's stopped clock, and captured log lines show what was reported.
 */
#include "persistence/data_manager.h"

#include <gmock/gmock.h>

#include "persistence_fixture.h"
#include "platform/log.h"

namespace exitlane::testing {
namespace {

using ::testing::HasSubstr;
using DataManagerTest = PersistenceTest;

// A std::string, so that tests can append the backup suffixes with +.
const std::string kSaveKey(Consts::SAVE_KEY_NAME);

// Parses a stored document. Unreadable text is recorded as a failure and gives a default model, so
// the calling test carries on with its remaining checks instead of reading an empty optional.
UserSaveModel Read(const std::string& text) {
    auto reading = ReadSaveDocument(text);
    EXPECT_TRUE(reading.model) << reading.error;
    return reading.model.value_or(UserSaveModel{});
}

TEST_F(DataManagerTest, NoStoredDataKeepsTheNewUserValues) {
    el::log::Capture capture;
    DataManager::InitSaveData();
    // IsDataInit tells whether stored progress was loaded, not whether InitSaveData ran, so it
    // stays false for a new user.
    EXPECT_FALSE(DataManager::IsDataInit());
    EXPECT_EQ(session(), UserSessionModel());
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 1);
    EXPECT_FALSE(prefs().HasKey(kSaveKey));
    EXPECT_TRUE(capture.lines().empty());
}

// The older store of a player at level 5 with 120 coins and sound on: the document is written,
// "Level" goes, the other older keys stay, and the same start-up already plays on from it.
TEST_F(DataManagerTest, MigratesTheOlderReleaseAndLoadsItAtOnce) {
    prefs().SetInt("Level", 5);
    prefs().SetInt("coin", 120);
    prefs().SetInt("Sounds", 1);
    prefs().SetInt("sfxState", 1);
    ASSERT_TRUE(DataManager::CheckNeedMigrateData());

    DataManager::InitSaveData();

    UserSaveModel stored = Read(StoredDocument());
    // Migrated records count from 0: level 5 gives records 0 to 4, all won with no stars or coins.
    // The highest, 4, plus one makes the player resume at level 5, as checked below.
    std::vector<LevelInfo> records;
    for (int i = 0; i < 5; ++i)
        records.push_back({i, 0, 0, true});
    EXPECT_EQ(stored.LevelCompleteds, records);
    EXPECT_TRUE(stored.IsSoundOn);
    // Music and vibration are off because the older store has no "Music" key.
    EXPECT_FALSE(stored.IsMusicOn);
    EXPECT_FALSE(stored.IsVibrationOn);
    EXPECT_EQ(stored.UserCoins, 120);
    EXPECT_TRUE(stored.LevelChallenges.empty());
    // The format puts the month first and uses a 12-hour clock, so 13:05:09 on 5 March reads
    // 01:05:09.
    EXPECT_EQ(stored.LastSaveDate, "03/05/2024 01:05:09");
    EXPECT_FALSE(prefs().HasKey("Level"));
    EXPECT_TRUE(prefs().HasKey("coin") && prefs().HasKey("Sounds") && prefs().HasKey("sfxState"));
    EXPECT_FALSE(DataManager::CheckNeedMigrateData());

    EXPECT_TRUE(DataManager::IsDataInit());
    // The cast compares just the part that is saved; the session also holds state of the current
    // run.
    EXPECT_EQ(static_cast<const UserSaveModel&>(session()), stored);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 5);
    EXPECT_FALSE(session().CurrentLevelIsChallange());
}

// A level won in the first run after the migration saves on top of the migrated progress.
TEST_F(DataManagerTest, FirstSaveAfterMigrationKeepsTheMigratedProgress) {
    prefs().SetInt("Level", 3);
    prefs().SetInt("coin", 40);
    DataManager::InitSaveData();
    // Level 3 migrated to records 0, 1 and 2, so the level just won is number 3 and becomes the
    // fourth record.
    session().LevelCompleteds.push_back({3, 3, 100, true});
    session().UserCoins += 100;
    DataManager::SaveData();
    UserSaveModel stored = Read(StoredDocument());
    EXPECT_EQ(stored.UserCoins, 140);
    ASSERT_EQ(stored.LevelCompleteds.size(), 4u);
    EXPECT_EQ(stored.LevelCompleteds[0], (LevelInfo{0, 0, 0, true}));
    EXPECT_EQ(stored.LevelCompleteds[3], (LevelInfo{3, 3, 100, true}));
}

// Sound needs the "Sounds" key and sfxState 1; music needs the "Music" key and musicState 1;
// vibration needs "Music" and vibrationState 1. Another state such as 2 counts as off, as the last
// case shows for sound.
TEST_F(DataManagerTest, MigratedSwitchesFollowTheirPresenceKeys) {
    struct Case {
        bool sounds, music;
        int sfxState, musicState, vibrationState;
        bool sound, musicOn, vibration;
    } cases[] = {
        // "Music" present, music 0, vibration 1: music off, vibration on.
        {false, true, 1, 0, 1, false, false, true},
        // Vibration is tested on "Music": without it vibration is off whatever its state.
        {true, false, 1, 1, 1, true, false, false},
        {true, true, 0, 1, 0, false, true, false},
        {true, true, 2, 1, 1, false, true, true},
    };
    for (const auto& c : cases) {
        // Each case needs its own store: "Music" left over from the first case would turn
        // vibration on in the second.
        el::InstallPrefs(el::PreferenceStore::OpenInMemory());
        prefs().SetInt("Level", 1);
        // The value under a presence key does not matter: "Sounds" is text here and a number in
        // other tests, and "Music" holds 0 even where music comes out on.
        if (c.sounds)
            prefs().SetString("Sounds", "");
        if (c.music)
            prefs().SetInt("Music", 0);
        prefs().SetInt("sfxState", c.sfxState);
        prefs().SetInt("musicState", c.musicState);
        prefs().SetInt("vibrationState", c.vibrationState);
        DataManager::MigrateToNewVersion();
        UserSaveModel stored = Read(StoredDocument());
        EXPECT_EQ(stored.IsSoundOn, c.sound) << c.sfxState << c.musicState << c.vibrationState;
        EXPECT_EQ(stored.IsMusicOn, c.musicOn) << c.sfxState << c.musicState << c.vibrationState;
        EXPECT_EQ(stored.IsVibrationOn, c.vibration)
            << c.sfxState << c.musicState << c.vibrationState;
        // No "coin" key was set, and that counts as no coins.
        EXPECT_EQ(stored.UserCoins, 0);
    }
}

// Level 1 gives the single record 0 and resumes at 0 + 1 = 1. Zero and negative counts still
// produce a document, with no records, and resume at the first level too.
TEST_F(DataManagerTest, MigratedLevelCounts) {
    struct Case {
        int level;
        size_t records;
        int resume;
    } cases[] = {{1, 1, 1}, {0, 0, 1}, {-3, 0, 1}};
    for (const auto& c : cases) {
        el::InstallPrefs(el::PreferenceStore::OpenInMemory());
        // Without this the second case would find the session already loaded and InitSaveData
        // would do nothing.
        DataManager::Reset();
        prefs().SetInt("Level", c.level);
        DataManager::InitSaveData();
        EXPECT_EQ(Read(StoredDocument()).LevelCompleteds.size(), c.records) << c.level;
        EXPECT_EQ(session().CurrentLevelHumanNumber(), c.resume) << c.level;
    }
}

// A damaged older count would otherwise build billions of records and end the game at every
// start.
TEST_F(DataManagerTest, ImplausibleOlderLevelCountIsCapped) {
    // The largest 32-bit integer, far above the cap.
    prefs().SetInt("Level", 2147483647);
    el::log::Capture capture;
    DataManager::InitSaveData();
    EXPECT_EQ(session().LevelCompleteds.size(), static_cast<size_t>(kMaxMigratedLevels));
    // The capped records run from 0 to kMaxMigratedLevels - 1, so the resumed level equals the cap
    // itself.
    EXPECT_EQ(session().CurrentLevelHumanNumber(), kMaxMigratedLevels);
    EXPECT_EQ(
        capture.Count("Older level count 2147483647 is not plausible; migrating 100000 levels"), 1);
}

// Migration is meant for stores without a document. Where both exist the document wins, and
// "Level" stays untouched; migrating would replace the 7 coins with the older progress.
TEST_F(DataManagerTest, StoreWithBothLevelAndDocumentIsNeverMigrated) {
    prefs().SetInt("Level", 9);
    prefs().SetString(kSaveKey, R"({"UserCoins":7})");
    EXPECT_FALSE(DataManager::CheckNeedMigrateData());
    DataManager::InitSaveData();
    EXPECT_EQ(session().UserCoins, 7);
    EXPECT_TRUE(session().LevelCompleteds.empty());
    EXPECT_TRUE(prefs().HasKey("Level"));
}

TEST_F(DataManagerTest, LoadingCopiesIntoTheSameSessionAndResumesInOrdinaryMode) {
    UserSessionModel* before = &session();
    // Gives the session a level and mode of its own before the load, which must not survive it.
    session().SetLevel(3, 2, true);
    // The records stand out of order, 1, 3, 2, and the text also carries a CurrentLevelIsChallange
    // key. The load has to find the highest number rather than the last one, and must not take the
    // mode from the document.
    prefs().SetString(
        kSaveKey, R"({"LastSaveDate":"01/02/2023 03:04:05","IsSoundOn":false,"IsMusicOn":true,)"
                  R"("IsVibrationOn":false,"UserCoins":250,"IsGodMode":true,"LevelCompleteds":[)"
                  R"({"LevelHumanNumber":1,"CountStars":3,"CoinReward":100,"IsWinner":true},)"
                  R"({"LevelHumanNumber":3,"CountStars":3,"CoinReward":100,"IsWinner":true},)"
                  R"({"LevelHumanNumber":2,"CountStars":3,"CoinReward":100,"IsWinner":true}],)"
                  R"("LevelChallenges":[{"LevelHumanNumber":1,"CountStars":3,"CoinReward":100,)"
                  R"("IsWinner":false,"IsAvailableForPurchase":true,"IsPurchased":true,)"
                  R"("LeftMoves":0}],"CurrentLevelIsChallange":true})");
    DataManager::InitSaveData();
    // Loading fills the existing object, so references to the session taken earlier stay valid.
    EXPECT_EQ(&DataManager::Session(), before);
    EXPECT_TRUE(DataManager::IsDataInit());
    EXPECT_EQ(session().LastSaveDate, "01/02/2023 03:04:05");
    EXPECT_FALSE(session().IsSoundOn);
    EXPECT_TRUE(session().IsMusicOn);
    EXPECT_TRUE(session().IsGodMode);
    EXPECT_EQ(session().UserCoins, 250);
    EXPECT_EQ(session().LevelCompleteds.size(), 3u);
    ASSERT_EQ(session().LevelChallenges.size(), 1u);
    EXPECT_TRUE(session().LevelChallenges[0].IsPurchased);
    EXPECT_EQ(DataManager::GetLastLevelCompleted(), 3);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 4);
    EXPECT_FALSE(session().CurrentLevelIsChallange());
}

TEST_F(DataManagerTest, LastLevelCompletedIsTheHighestOrOneWhenNoneIsWon) {
    // 1 is also the answer when level 1 has been won, so this result alone cannot tell a new
    // player from one who has finished the first level.
    EXPECT_EQ(DataManager::GetLastLevelCompleted(), 1);
    DataManager::LoadSave(R"({"LevelCompleteds":[]})");
    EXPECT_EQ(DataManager::GetLastLevelCompleted(), 1);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 1);  // nothing won: the first level again
    // The records have no IsWinner and still count. The maximum of 12 and -4 is 12, so play
    // resumes at 13.
    DataManager::LoadSave(
        R"({"LevelCompleteds":[{"LevelHumanNumber":12},{"LevelHumanNumber":-4}]})");
    EXPECT_EQ(DataManager::GetLastLevelCompleted(), 12);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 13);
    // One more than this number would overflow an int, so the current level stays at the maximum.
    DataManager::LoadSave(R"({"LevelCompleteds":[{"LevelHumanNumber":2147483647}]})");
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 2147483647);
}

TEST_F(DataManagerTest, SecondInitialisationDoesNothing) {
    prefs().SetString(kSaveKey, R"({"UserCoins":10})");
    DataManager::InitSaveData();
    // Reading the store again would replace the progress held in memory with this text.
    prefs().SetString(kSaveKey, R"({"UserCoins":20})");
    DataManager::InitSaveData();
    EXPECT_EQ(session().UserCoins, 10);
}

TEST_F(DataManagerTest, EverySaveStampsTheDateAndSaysSo) {
    el::log::Capture capture;
    DataManager::SaveData();
    EXPECT_THAT(StoredDocument(), HasSubstr("03/05/2024 01:05:09"));
    // Advance takes seconds: one hour moves the stamp from 01:05:09 to 02:05:09.
    _clock->Advance(3600);
    DataManager::SaveData();
    // The new date goes into the session as well as into the stored text.
    EXPECT_EQ(session().LastSaveDate, "03/05/2024 02:05:09");
    EXPECT_THAT(StoredDocument(), HasSubstr("03/05/2024 02:05:09"));
    EXPECT_EQ(capture.Count("Data is saved!"), 2);
    ASSERT_EQ(capture.lines().size(), 2u);
    // The message of an ordinary save is logged as a warning.
    EXPECT_EQ(capture.lines()[0].level, el::LogLevel::Warning);
}

// Unlike SaveData, this writes the model it is given: no new date, no log line, and the session is
// left alone.
TEST_F(DataManagerTest, SaveToLocalDataWritesOnlyTheDocument) {
    el::log::Capture capture;
    UserSaveModel model;
    model.UserCoins = 3;
    ASSERT_TRUE(DataManager::SaveToLocalData(model));
    EXPECT_EQ(StoredDocument(), WriteSaveDocument(model));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(session(), UserSessionModel());
}

// An unreadable document is copied to a backup key before anything can overwrite it; the run
// goes on with the new-user values and the next save writes a good document beside the backup.
TEST_F(DataManagerTest, UnreadableDocumentIsBackedUpNotOverwritten) {
    // The texts fail in different ways: one is cut off inside a key, one is not JSON, and "[]" is
    // valid JSON but not an object.
    const std::string texts[] = {"", R"({"UserCoins":100,"Level)", "garbage", "[]"};
    for (const auto& text : texts) {
        el::InstallPrefs(el::PreferenceStore::OpenInMemory());
        DataManager::Reset();
        prefs().SetString(kSaveKey, text);
        el::log::Capture capture;
        DataManager::InitSaveData();
        EXPECT_EQ(prefs().GetString(kSaveKey + ".corrupt", "<none>"), text);
        EXPECT_EQ(session(), UserSessionModel()) << text;
        EXPECT_EQ(session().CurrentLevelHumanNumber(), 1);
        ASSERT_EQ(capture.lines().size(), 1u) << text;
        EXPECT_EQ(capture.lines()[0].level, el::LogLevel::Error);
        EXPECT_THAT(capture.lines()[0].text, HasSubstr(kSaveKey + ".corrupt"));
        // The reason is taken from ReadSaveDocument itself, so this pins the message around it and
        // not the parser's wording.
        EXPECT_EQ(capture.lines()[0].text, "Save data could not be read (" +
                                               ReadSaveDocument(text).error +
                                               "); it is kept under \"" + kSaveKey +
                                               ".corrupt\" and the game starts with new-user data");
        // This save replaces the unreadable text under the main key, which is why the backup has
        // to exist by now.
        DataManager::SaveData();
        EXPECT_EQ(Read(StoredDocument()).UserCoins, 0);
        EXPECT_EQ(prefs().GetString(kSaveKey + ".corrupt", "<none>"), text);
    }
}

// One value of the wrong type costs the player that value only: the rest of the progress loads,
// the text as stored is backed up and the warning names the key.
TEST_F(DataManagerTest, AValueOfTheWrongTypeIsDroppedAndTheRestLoads) {
    const std::string text =
        R"({"IsSoundOn":true,"UserCoins":"12","LevelCompleteds":[{"LevelHumanNumber":4,)"
        R"("CountStars":3,"CoinReward":100,"IsWinner":true}]})";
    prefs().SetString(kSaveKey, text);
    el::log::Capture capture;
    DataManager::InitSaveData();
    EXPECT_TRUE(DataManager::IsDataInit());
    // The text "12" is not converted to a number; the coins fall back to the default.
    EXPECT_EQ(session().UserCoins, 0);
    EXPECT_TRUE(session().IsSoundOn);
    EXPECT_FALSE(session().IsMusicOn);
    EXPECT_EQ(session().CurrentLevelHumanNumber(), 5);
    // The whole text is kept although most of it loaded, because the next save writes a document
    // without the dropped value.
    EXPECT_EQ(prefs().GetString(kSaveKey + ".corrupt", "<none>"), text);
    // (the other line: this test runs without a level catalogue)
    ASSERT_FALSE(capture.lines().empty());
    // A partial load is a warning, whereas a document that cannot be read at all is logged as an
    // error.
    EXPECT_EQ(capture.lines()[0].level, el::LogLevel::Warning);
    EXPECT_EQ(capture.lines()[0].text,
              "Save data value UserCoins: expected a 32-bit integer, found string and counts as "
              "missing; the stored text is kept under \"" +
                  kSaveKey + ".corrupt\"");

    DataManager::SaveData();
    EXPECT_EQ(Read(StoredDocument()).LevelCompleteds.size(), 1u);
    EXPECT_EQ(prefs().GetString(kSaveKey + ".corrupt", "<none>"), text);
}

// The first backup has the plain suffix and later ones are numbered from 2, so no earlier text is
// overwritten.
TEST_F(DataManagerTest, EarlierBackupsAreKept) {
    auto runWith = [&](const std::string& text) {
        // Only the manager is reset. The store stays the same, so the backups of earlier runs pile
        // up in it.
        DataManager::Reset();
        prefs().SetString(kSaveKey, text);
        DataManager::InitSaveData();
    };
    runWith("first broken");
    runWith("second broken");
    runWith("second broken");  // the same text again is not copied twice
    runWith("third broken");
    EXPECT_EQ(prefs().GetString(kSaveKey + ".corrupt"), "first broken");
    EXPECT_EQ(prefs().GetString(kSaveKey + ".corrupt.2"), "second broken");
    EXPECT_EQ(prefs().GetString(kSaveKey + ".corrupt.3"), "third broken");
    EXPECT_FALSE(prefs().HasKey(kSaveKey + ".corrupt.4"));
}

}  // namespace
}  // namespace exitlane::testing
