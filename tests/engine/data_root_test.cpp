// The data root: the game's own files, found beside the program that runs.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/data_root.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace el {
namespace {

namespace fs = std::filesystem;

// Two places are tried: share/exitlane one level above the program's folder, then the same path
// inside the program's folder. The first serves an installed game and also a test program in
// build/tests, the second the game at the top of a build tree.
TEST(DataRootTest, FoundBesideTheProgramInstalledOrBuilt) {
    testing::TempFolder temp;
    const fs::path root = temp.path();
    struct Case {
        const char* name;
        fs::path program;
        std::vector<fs::path> folders;  ///< made before looking
        fs::path expected;
    } cases[] = {
        {"installed",
         root / "prefix/bin/exitlane",
         {root / "prefix/share/exitlane"},
         root / "prefix/share/exitlane"},
        {"the game in a build tree",
         root / "build/exitlane",
         {root / "build/share/exitlane"},
         root / "build/share/exitlane"},
        {"a test program in a build tree",
         root / "build/tests/engine_tests",
         {root / "build/share/exitlane"},
         root / "build/share/exitlane"},
        {"installed wins over a build tree beside it",
         root / "both/bin/exitlane",
         {root / "both/share/exitlane", root / "both/bin/share/exitlane"},
         root / "both/share/exitlane"},
        {"a program with no files", root / "bare/bin/exitlane", {root / "bare/bin"}, fs::path()},
    };
    for (const Case& c : cases) {
        // The cases share one temporary root but use separate trees below it, so folders made for
        // one don't help another. The two build cases want the same folder, which may already
        // exist.
        for (const fs::path& folder : c.folders)
            fs::create_directories(folder);
        log::Capture capture;
        EXPECT_EQ(FindDataRoot(c.program), c.expected) << c.name;
        // Only a failure is logged, naming where the files were looked for.
        ASSERT_EQ(capture.lines().size(), c.expected.empty() ? 1u : 0u) << c.name;
        // For bare/bin/exitlane the path one level up is bare/share/exitlane, and the message must
        // name it in full.
        if (c.expected.empty()) {
            EXPECT_NE(capture.lines()[0].text.find((root / "bare/share/exitlane").string()),
                      std::string::npos)
                << capture.lines()[0].text;
        }
    }
}

TEST(DataRootTest, TheRunningProgramFindsTheBuildTreesFiles) {
    // With no argument the search starts from the running program itself, so this test depends on
    // the files having been placed in the build tree.
    fs::path found = FindDataRoot();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(fs::exists(found / "levels" / "catalogue.json")) << found;
}

}  // namespace
}  // namespace el
