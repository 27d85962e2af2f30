// The services' line files: a file refused on every line is said once, and again after it took a
// line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/json_lines_file.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace el {
namespace {

namespace fs = std::filesystem;

TEST(JsonLinesFile, ARefusedFileIsSaidOnceUntilItTakesALineAgain) {
    testing::TempFolder temp;
    fs::path file = temp.path() / "analytics.jsonl";
    const std::string refusal = "Analytics: cannot append to " + file.string() + ": it is a folder";
    log::Capture capture;

    fs::create_directory(file);
    for (int i = 0; i < 3; ++i)
        AppendJsonLine(file, "{}", "Analytics");
    EXPECT_EQ(capture.Count(refusal), 1);

    fs::remove(file);
    AppendJsonLine(file, "{\"n\": 1}", "Analytics");
    std::stringstream kept;
    kept << std::ifstream(file).rdbuf();
    EXPECT_EQ(kept.str(), "{\"n\": 1}\n");

    fs::remove(file);
    fs::create_directory(file);
    AppendJsonLine(file, "{}", "Analytics");
    EXPECT_EQ(capture.Count(refusal), 2);
    EXPECT_EQ(capture.lines().size(), 2u);
}

}  // namespace
}  // namespace el
