/*
 * Exercises the preference store against real SQLite files, each test in a temporary folder of its
 * own. Most tests open the store through the fixture, write, and read back, often after closing
 * and reopening so that the answer has to come from the file. Where the file itself matters, a
 * second raw SQLite connection or a stat call looks at it from outside the store. Opening failures
 * are checked through the returned error, and the last test covers the process-wide store and its
 * fallback to memory.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "support/temp_folder.h"

namespace el {
namespace {

// The struct starts zeroed, so a path that cannot be examined reads as mode 0 and fails the
// comparisons with 0600.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file type bits that st_mode also carries, leaving a number that compares directly
    // with an octal mode.
    return st.st_mode & 0777;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder.path() / kPreferenceFileName; }
    // Takes the value without looking for an error, so it suits only folders where opening should
    // work; the failure test calls PreferenceStore::Open itself. The caller owns the store, and
    // letting go of it closes the file.
    std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::Open(File()).value(); }

    testing::TempFolder _folder;
};

TEST_F(PreferenceStoreTest, ValuesKeepTheirKindAndSurviveReopening) {
    {
        // The inner block ends this store's life before the file is opened again, so the values
        // read below come from disk.
        auto store = Open();
        ASSERT_TRUE(store);
        // The length is given because a plain C string would end at the zero byte and store just
        // "a".
        EXPECT_TRUE(store->SetString("name", std::string("a\0b", 3)));
        // The smallest 32-bit int, spelled as a subtraction because 2147483648 does not fit an int
        // as a literal.
        EXPECT_TRUE(store->SetInt("count", -2147483647 - 1));
        // 0.25 has an exact binary form, so the exact comparison after reopening is fair.
        EXPECT_TRUE(store->SetFloat("volume", 0.25f));
        EXPECT_TRUE(store->SetString("name2", ""));
    }
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("name"), std::string("a\0b", 3));
    EXPECT_EQ(store->GetInt("count"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    // An empty string is a stored value, not a missing one: the key exists and the default is not
    // used.
    EXPECT_TRUE(store->HasKey("name2"));
    EXPECT_EQ(store->GetString("name2", "default"), "");
}

TEST_F(PreferenceStoreTest, ReadingAnotherKindAnswersTheDefault) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetString("text", "12");
    store->SetInt("int", 12);
    store->SetFloat("float", 12.0f);
    // The text "12" looks like a number, yet it is not converted; the stored kind decides.
    EXPECT_EQ(store->GetInt("text", 7), 7);
    EXPECT_EQ(store->GetFloat("text", 7.0f), 7.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetFloat("int", 7.0f), 7.0f);
    EXPECT_EQ(store->GetInt("float", 7), 7);
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    // A key changes kind when set with another kind.
    store->SetInt("text", 3);
    // The key is the table's primary key, so the int replaces the string and the old text can no
    // longer be read.
    EXPECT_EQ(store->GetInt("text"), 3);
    EXPECT_EQ(store->GetString("text", "d"), "d");
}

TEST_F(PreferenceStoreTest, StoredBytesAreTheValueAsStoredWhateverItsKind) {
    {
        auto store = Open();
        ASSERT_TRUE(store);
        store->SetString("text", std::string("{\0}", 3));
        store->SetInt("int", -12);
        store->SetFloat("float", 0.5f);
    }
    // A value no setter writes: the document's key holding a blob, as another program may leave.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // The row claims the kind 'string', which satisfies the table's check, while the value column
    // has no declared type and so keeps the blob as it is.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('blob', 'string', x'7b00ff7d')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetStoredBytes("text"), std::string("{\0}", 3));
    // Numbers come back as their text: the int -12 as three characters, the float 0.5 as "0.5".
    EXPECT_EQ(store->GetStoredBytes("int"), "-12");
    EXPECT_EQ(store->GetStoredBytes("float"), "0.5");
    // The four bytes 7b 00 ff 7d from the insert, with the zero byte and the invalid UTF-8 byte
    // intact.
    EXPECT_EQ(store->GetStoredBytes("blob"), std::string("{\0\xff}", 4));
    EXPECT_EQ(store->GetString("blob", "d"), "d") << "a blob is not text";
    // A missing key answers nullopt, which keeps it apart from a stored empty string.
    EXPECT_EQ(store->GetStoredBytes("missing"), std::nullopt);
}

TEST_F(PreferenceStoreTest, DeleteAndHasKey) {
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("k"));
    store->SetInt("k", 1);
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_TRUE(store->DeleteKey("k"));
    EXPECT_FALSE(store->HasKey("k"));
    // Deleting a key that is already gone still reports success.
    EXPECT_TRUE(store->DeleteKey("k"));
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreNeverSql) {
    auto store = Open();
    ASSERT_TRUE(store);
    // The quote would end a string literal if this text were pasted into a statement; bound as a
    // value it is just characters.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    store->SetString(hostile, hostile);
    store->SetString("other", "kept");
    EXPECT_EQ(store->GetString(hostile), hostile);
    EXPECT_TRUE(store->HasKey(hostile));
    // Shows that the key was not cut off at its quote.
    EXPECT_FALSE(store->HasKey("x"));
    // Pasted into a condition this would match every row. Compared as a key it matches none, so
    // "other" survives.
    store->DeleteKey("' OR 1=1 --");
    EXPECT_EQ(store->GetString("other"), "kept");
}

// The file is the documented table, in WAL mode, and a set is in the file when it returns: a
// second connection sees it at once.
TEST_F(PreferenceStoreTest, FileIsTheDocumentedTableInWalMode) {
    // Stays open during the checks, so what the second connection reads does not depend on the
    // store being closed.
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("Level", 5);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Answers the first column of the first row. A statement that fails or finds nothing gives an
    // empty string, which then fails the comparison.
    auto text = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // Copied before the finalize below, which ends the life of SQLite's own buffer.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return result;
    };
    EXPECT_EQ(text("PRAGMA journal_mode"), "wal");
    // SQLite keeps the text of the CREATE statement, so line breaks and indentation count in this
    // comparison.
    EXPECT_EQ(text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,\n"
              "                    type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),\n"
              "                    value NOT NULL)");
    EXPECT_EQ(text("SELECT type || '=' || value FROM prefs WHERE key = 'Level'"), "int=5");
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, FilesAreOwnerOnly) {
    ::umask(0);
    // With the mask at 0 the process strips no permission bits, so an owner-only mode has to come
    // from the store itself.
    auto store = Open();
    ::umask(022);
    ASSERT_TRUE(store);
    // A write while the store is open makes sure that there is a -wal file to examine.
    store->SetInt("k", 1);
    EXPECT_EQ(ModeOf(File()), 0600u);
    EXPECT_EQ(ModeOf(File().string() + "-wal"), 0600u);
}

TEST_F(PreferenceStoreTest, OpeningFailuresAreReportedNotThrown) {
    { std::ofstream(File()) << "this is a text file, not a database, and long enough to tell"; }
    struct Case {
        std::filesystem::path file;
        // A fragment of the expected message; the loop also requires the full path in it.
        std::string cause;
    };
    std::vector<Case> cases = {{File(), "file is not a database"},
                               {_folder.path() / "missing" / kPreferenceFileName, "No such file"},
                               {File() / kPreferenceFileName, "Not a directory"}};
    if (::geteuid() != 0) {  // root writes anywhere
        std::filesystem::create_directory(_folder.path() / "locked");
        // Read permission without the execute bit lets the owner list the folder but not reach a
        // file inside it.
        std::filesystem::permissions(_folder.path() / "locked", std::filesystem::perms::owner_read);
        cases.push_back({_folder.path() / "locked" / kPreferenceFileName, "Permission denied"});
    }
    for (const auto& c : cases) {
        auto opened = PreferenceStore::Open(c.file);
        ASSERT_FALSE(opened) << c.file;
        EXPECT_NE(opened.error().find(c.file.string()), std::string::npos) << opened.error();
        EXPECT_NE(opened.error().find(c.cause), std::string::npos) << opened.error();
    }
    // The file that is not a database is left as it was.
    std::ifstream in(File());
    // Extraction stops at the first space, so this compares the opening word of the text written
    // above.
    std::string first;
    in >> first;
    EXPECT_EQ(first, "this");
}

TEST_F(PreferenceStoreTest, ProcessStoreFallsBackToMemoryWhenOpeningFails) {
    {
        // Starts the process-wide slot empty, so this test does not depend on a store installed
        // earlier.
        ScopedInstall<PreferenceStore> scope(nullptr);
        EXPECT_FALSE(OpenPreferenceStore(_folder.path() / "missing"));
        // The failed opening still leaves a usable store, which holds this value in memory.
        Prefs().SetInt("k", 4);
        EXPECT_EQ(Prefs().GetInt("k"), 4);

        ASSERT_TRUE(OpenPreferenceStore(_folder.path()));
        // The value set during the fallback is not carried into the file once opening succeeds.
        EXPECT_FALSE(Prefs().HasKey("k"));
        Prefs().SetInt("k", 5);
    }  // closes the store
    // Read through a fresh store on the same file: 5 was written to disk, while 4 lived only in
    // memory.
    EXPECT_EQ(Open()->GetInt("k"), 5);
}

}  // namespace
}  // namespace el
