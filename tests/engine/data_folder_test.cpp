/*
 * Checks how the folder for the player's data is chosen and then how it is made ready. The choice
 * is tested with plain arguments in place of the real environment; creation is tested on disk, by
 * reading back permission bits and the exact messages for failures.
 */
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/data_folder.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace el {
namespace {

// An explicit folder wins, even a relative one. The XDG value counts only if it is an absolute
// path; null, empty and relative values fall through to the home folder. An empty explicit path is
// treated like none.
TEST(DataFolderTest, ResolutionOrder) {
    struct Case {
        std::optional<std::filesystem::path> dataDir;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    } cases[] = {
        {"/d", "/x", "/h", "/d"},
        {"rel/d", "/x", "/h", "rel/d"},
        {std::nullopt, "/x", "/h", "/x/exitlane"},
        {std::nullopt, "", "/h", "/h/.local/share/exitlane"},
        {std::nullopt, "relative", "/h", "/h/.local/share/exitlane"},
        {std::nullopt, nullptr, "/h", "/h/.local/share/exitlane"},
        {std::filesystem::path(), nullptr, "/h", "/h/.local/share/exitlane"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveDataFolder(c.dataDir, c.xdg, c.home), c.expected) << c.expected;
    }
    EXPECT_EQ(ResolveDataFolder(std::nullopt, nullptr, nullptr).error(),
              "No data folder: neither --data-dir, $XDG_DATA_HOME nor $HOME is set");
}

TEST(DataFolderTest, CreatedOwnerOnlyWithItsParents) {
    testing::TempFolder temp;
    auto folder = temp.path() / "share" / "exitlane";
    ::umask(0);
    // Created under a zero umask, so the owner-only mode must come from the code and not from the
    // process's mask. The result is kept and asserted later because a failed ASSERT leaves the
    // test at once, with the mask still at zero.
    bool created = CreateDataFolder(folder).has_value();
    ::umask(022);
    ASSERT_TRUE(created);
    // Both levels were missing, so both must be 0700, not just the last one.
    for (const auto& path : {temp.path() / "share", folder}) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << path;
    }
    EXPECT_TRUE(CreateDataFolder(folder));  // already there

    // An existing data folder open to others is narrowed; its parent is not the game's.
    ::chmod(folder.c_str(), 0755);
    ::chmod((temp.path() / "share").c_str(), 0755);
    {
        // Opened after the earlier calls, so the one line it holds belongs to this narrowing.
        log::Capture capture;
        EXPECT_TRUE(CreateDataFolder(folder));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text,
                  "Data folder " + folder.string() +
                      " was open to others (mode 755); it is now owner-only");
    }
    struct stat st {};
    ::stat(folder.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::stat((temp.path() / "share").c_str(), &st);
    // The parent existed already this time and keeps its 755.
    EXPECT_EQ(st.st_mode & 0777, 0755u);

    // An ordinary file serves twice: as a parent, where the system's own error is reported, and as
    // the folder itself, where the path exists but is of the wrong kind.
    std::ofstream(temp.path() / "file") << "x";
    EXPECT_EQ(CreateDataFolder(temp.path() / "file" / "exitlane").error(),
              "Data folder " + (temp.path() / "file" / "exitlane").string() +
                  " could not be created: Not a directory");
    EXPECT_EQ(
        CreateDataFolder(temp.path() / "file").error(),
        "Data folder " + (temp.path() / "file").string() + " could not be created: not a folder");
}

}  // namespace
}  // namespace el
