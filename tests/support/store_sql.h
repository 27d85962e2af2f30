#pragma once
// The preference store's file changed beside the game's own connection, as another program could
// change it: any SQL, and triggers that make it refuse writes the way a full disk would.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

/// Runs `sql` on the store in `file` over a connection of its own.
inline void ExecOnStore(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

/// Makes the store in `file` refuse every write of a key matching the LIKE `pattern`.
inline void RefuseWrites(const std::filesystem::path& file, const std::string& pattern = "%") {
    for (const char* event : {"INSERT", "UPDATE"})
        ExecOnStore(file, std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                              " ON prefs WHEN NEW.key LIKE '" + pattern +
                              "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
}

/// Takes back RefuseWrites.
inline void AcceptWrites(const std::filesystem::path& file) {
    ExecOnStore(file, "DROP TRIGGER refuse_INSERT; DROP TRIGGER refuse_UPDATE");
}

}  // namespace testing_support
