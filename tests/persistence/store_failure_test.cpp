// When the store refuses a write, nothing claims to be saved, and a write that would destroy the
// player's only copy is not made.

#include <gmock/gmock.h>

#include "persistence_fixture.h"
#include "platform/log.h"
#include "support/store_sql.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

using ::testing::HasSubstr;

const std::string kSaveKey(Consts::SAVE_KEY_NAME);

// The process's store is a file; `RefuseWritesTo` makes the file refuse writes of keys matching
// a LIKE pattern, the way a full disk would refuse them.
class StoreFailureTest : public PersistenceTest {
protected:
    StoreFailureTest() { el::OpenPreferenceStore(_folder.path()); }

    void RefuseWritesTo(const std::string& pattern) {
        testing_support::RefuseWrites(_folder.path() / el::kPreferenceFileName, pattern);
    }

    /// Runs `sql` on the store's file beside the process's own connection.
    void Exec(const std::string& sql) {
        testing_support::ExecOnStore(_folder.path() / el::kPreferenceFileName, sql);
    }

    el::testing::TempFolder _folder;
};

TEST_F(StoreFailureTest, RefusedSaveIsNotReportedAsSaved) {
    RefuseWritesTo(kSaveKey);
    el::log::Capture capture;
    DataManager::SaveData();
    EXPECT_EQ(capture.Count("Data is saved!"), 0);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, el::LogLevel::Error);
    EXPECT_THAT(capture.lines()[0].text, HasSubstr("disk full"));
    EXPECT_FALSE(prefs().HasKey(kSaveKey));
}

TEST_F(StoreFailureTest, UnreadableDocumentThatCannotBeBackedUpIsNeverOverwritten) {
    RefuseWritesTo(kSaveKey + ".corrupt%");
    // not JSON, and one value of the wrong type
    for (std::string text : {"{\"UserCoins\":12", "{\"UserCoins\":\"12\",\"IsSoundOn\":true}"}) {
        DataManager::Reset();
        prefs().SetString(kSaveKey, text);
        el::log::Capture capture;
        DataManager::InitSaveData();
        DataManager::SaveData();
        EXPECT_EQ(prefs().GetString(kSaveKey), text);
        EXPECT_EQ(capture.Count("Data is saved!"), 0) << text;
        EXPECT_EQ(
            capture.Count("Data is not saved: the unreadable save data could not be backed up"), 1)
            << text;
    }
}

// Another program (or an older build) left the save key holding something other than text: it is
// backed up byte for byte, not as an empty text.
TEST_F(StoreFailureTest, ASaveKeyThatIsNotTextIsBackedUpAsStored) {
    struct Case {
        const char* type;
        const char* value;  // as SQL
        std::string bytes;
    } cases[] = {
        {"string", "x'7b22557365722200ff'", std::string("{\"User\"\0\xff", 9)},
        {"int", "12", "12"},
        {"string", "3.5", "3.5"},
    };
    for (const Case& c : cases) {
        DataManager::Reset();
        prefs().DeleteKey(kSaveKey + ".corrupt");
        Exec(fmt::format("INSERT OR REPLACE INTO prefs VALUES ('{}', '{}', {})", kSaveKey, c.type,
                         c.value));
        el::log::Capture capture;
        DataManager::InitSaveData();
        EXPECT_EQ(prefs().GetStoredBytes(kSaveKey + ".corrupt"), c.bytes) << c.value;
        EXPECT_EQ(capture.Count("the text is empty"), 0) << c.value;
        EXPECT_EQ(session(), UserSessionModel());
    }
}

TEST_F(StoreFailureTest, FailedMigrationKeepsTheOlderKeysAndSavesNothing) {
    prefs().SetInt("Level", 6);
    prefs().SetInt("coin", 300);
    RefuseWritesTo(kSaveKey);
    el::log::Capture capture;
    DataManager::InitSaveData();
    DataManager::SaveData();
    EXPECT_EQ(prefs().GetInt("Level"), 6);
    EXPECT_TRUE(DataManager::CheckNeedMigrateData());
    EXPECT_EQ(capture.Count("Data is not saved: the older release's data could not be migrated"),
              1);
}

}  // namespace
}  // namespace exitlane::testing
