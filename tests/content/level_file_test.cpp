// Level files and the catalogue: what is read, and the errors that name the field at fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/game_scene.h"
#include "content/level_file.h"
#include "platform/log.h"

namespace exitlane {
namespace {

// Tests the reading of levels in two stages: ParseLevel on text in memory, then LoadGameContent on
// a catalogue and its files in a temporary folder. One good level serves both: it is read as it
// stands, broken by one replacement per BrokenCase, and written out as the playable files of the
// Catalogue tests. The replacements search for exact text, line breaks and indentation included,
// so a change to its layout can break them. The last test loads the game's own content with
// default options.
const char* kLevel = R"({
  "format": 1,
  "camera": {"position": [0, 32, -14], "target": [0, 0, 0], "fov": 40},
  "ground": {"size": [26, 30]},
  "cars": [{"name": "car-1", "position": [2, 0.6, -3], "yaw": 90, "size": [1.8, 1.2, 3.6],
            "move": "Horizontal", "model": "truck", "color": "#e84a5f"},
           {"name": "car-2", "position": [-2, 0.6, 3], "yaw": -180, "size": [1.8, 1.2, 3.6],
            "move": "Vertical"}],
  "walls": [{"position": [0, 0.5, 8], "yaw": 0, "size": [12, 1, 0.4]}],
  "path": [{"position": [-9, 0.5, -10], "size": [4, 1, 4]}],
  "finish": {"position": [11, 0.5, 12], "size": [2, 1, 4]},
  "maxMove": 9
})";

TEST(LevelFile, ReadsEveryPart) {
    auto level = ParseLevel(kLevel, "001.json");
    ASSERT_TRUE(level) << level.error();
    ASSERT_EQ(level->cars.size(), 2u);
    EXPECT_EQ(level->cars[0].move, MoveTypes::Horizontal);
    EXPECT_EQ(level->cars[0].model, "truck");
    // 0xe8 is 232, so red comes out near 0.91.
    EXPECT_NEAR(level->cars[0].color.r, 0xe8 / 255.0f, 1e-6f);
    EXPECT_EQ(level->cars[1].box.yaw, 180.0f) << "normalised";
    // car-2 names no model in kLevel, so this is the default.
    EXPECT_EQ(level->cars[1].model, "sedan");
    EXPECT_EQ(level->walls.size(), 1u);
    EXPECT_EQ(level->path.size(), 1u);
    EXPECT_EQ(level->finish.size, (el::Vec3{2, 1, 4}));
    EXPECT_EQ(level->maxMove, 9);
    ASSERT_TRUE(level->camera);
    EXPECT_EQ(level->camera->fov, 40);
}

struct BrokenCase {
    std::string from, to;  // replace the first `from` in the good level by `to`
    std::string error;
};

class BrokenLevel : public testing::TestWithParam<BrokenCase> {};

// The text comes from memory, so the file named here need not exist; the name just leads the
// message. The whole message is compared, wording included.
TEST_P(BrokenLevel, NamesTheFileTheFieldAndTheFault) {
    const BrokenCase& c = GetParam();
    std::string text = kLevel;
    // When `from` no longer occurs in kLevel, find returns npos and replace throws, so the case
    // fails instead of parsing the good level.
    if (!c.from.empty())
        text.replace(text.find(c.from), c.from.size(), c.to);
    auto level = ParseLevel(text, "levels/007.json");
    ASSERT_FALSE(level);
    EXPECT_EQ(level.error(), "levels/007.json: " + c.error);
}

// One match is replaced, the first, so text that occurs twice needs more around it: both cars have
// the same size, and the move line after it picks out car-2. In the last case car-1, at yaw 90,
// reaches along x to 2 + 1.8 = 3.8, and car-2, centred on 4.85 and 1.8 wide, starts at 3.95.
INSTANTIATE_TEST_SUITE_P(
    LevelFile, BrokenLevel,
    testing::Values(
        BrokenCase{"{\n  \"format\"", "{{", "not valid JSON"},
        BrokenCase{"\"format\": 1", "\"format\": 2", "format: must be 1"},
        BrokenCase{"\"move\": \"Horizontal\"", "\"move\": \"Vertical\"",
                   "cars[0].move: does not match yaw 90 (Horizontal needs 90 or 270, Vertical 0 "
                   "or 180)"},
        BrokenCase{"\"move\": \"Vertical\"", "\"move\": \"Diagonal\"",
                   "cars[1].move: must be \"Horizontal\" or \"Vertical\""},
        BrokenCase{"\"name\": \"car-2\"", "\"name\": \"car-1\"", "cars[1].name: repeats \"car-1\""},
        BrokenCase{"[1.8, 1.2, 3.6],\n            \"move\": \"Vertical\"",
                   "[1.8, 0, 3.6],\n            \"move\": \"Vertical\"",
                   "cars[1].size: must be positive"},
        BrokenCase{"\"#e84a5f\"", "\"red\"", "cars[0].color: must be a colour like \"#e84a5f\""},
        BrokenCase{"\"model\": \"truck\"", "\"model\": \"bus\"",
                   "cars[0].model: must be \"sedan\", \"hatchback\" or \"truck\""},
        BrokenCase{"[-9, 0.5, -10]", "[-9, 0.5]",
                   "path[0].position: must be an array of three numbers"},
        BrokenCase{"\"path\": [{\"position\": [-9, 0.5, -10], \"size\": [4, 1, 4]}]",
                   "\"path\": []", "path: must hold at least one waypoint"},
        BrokenCase{"\"finish\"", "\"exit\"", "finish: is missing"},
        BrokenCase{"\"fov\": 40", "\"fov\": 400", "camera.fov: must be between 1 and 170"},
        BrokenCase{"\"yaw\": 0,", "\"yaw\": \"north\",", "walls[0].yaw: must be a number"},
        // car-2 turned across car-1's lane, its side 0.15 units from car-1's nose
        BrokenCase{"[-2, 0.6, 3], \"yaw\": -180", "[4.85, 0.6, -3], \"yaw\": -180",
                   "cars[1]: stands within 0.2 units of cars[0] (\"car-1\")"}));

/// A folder with a catalogue and the level files named in it.
class Catalogue : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("exitlane-catalogue-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // the load reads it.
        std::ofstream(folder / name) << text;
    }
    std::string Path() const { return (folder / "catalogue.json").string(); }
};

TEST_F(Catalogue, ABadLevelIsLeftOutWithAnErrorAndTheRestPlays) {
    Write("catalogue.json", R"({"levels": ["a.json", "broken.json", "missing.json", "b.json"],
                                "challenges": ["a.json"]})");
    Write("a.json", kLevel);
    Write("b.json", kLevel);
    Write("broken.json", "{}");
    // Must exist before the load, which logs its two errors in the catalogue's order.
    el::log::Capture log;
    auto content = LoadGameContent({"", Path()});
    ASSERT_TRUE(content) << content.error();
    EXPECT_EQ(content->levels.size(), 2u);
    EXPECT_EQ(content->challenges.size(), 1u);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, el::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("broken.json: format: is missing"), std::string::npos);
    EXPECT_NE(log.lines()[1].text.find("missing.json: cannot be read"), std::string::npos);
}

TEST_F(Catalogue, WithoutAPlayableLevelTheGameDoesNotStart) {
    Write("catalogue.json", R"({"levels": ["broken.json"]})");
    Write("broken.json", "not json");
    el::log::Capture log;
    auto content = LoadGameContent({"", Path()});
    ASSERT_FALSE(content);
    EXPECT_EQ(content.error(), Path() + ": no playable level");
}

TEST(GameLevels, EveryShippedLevelReads) {
    el::log::Capture log;
    auto content = LoadGameContent({});
    ASSERT_TRUE(content) << content.error();
    EXPECT_GE(content->levels.size(), 3u);
    EXPECT_GE(content->challenges.size(), 1u);
    // An unreadable level is logged and left out while the load still succeeds, so the empty log
    // is what proves that they all read. The message is evaluated on failure alone, when front()
    // has a line to return.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
}  // namespace exitlane
