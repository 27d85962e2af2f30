// Level files and the catalogue: what is read, and the errors that name the field at fault.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "content/game_scene.h"
#include "levels/catalogue_file.h"
#include "levels/level_file.h"
#include "platform/log.h"

namespace exitlane {
namespace {

// The good level that the tests below start from. Broken cases are made by replacing a piece of
// this text, so its spacing and line breaks matter as much as its values: one case looks for the
// opening brace, a newline and two spaces before "format", others for a size followed by a newline
// and twelve spaces before "move". Reformatting it means changing those search strings too.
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
    // The streamed message is evaluated only when the assertion fails, which is just when there is
    // an error to ask for.
    ASSERT_TRUE(level) << level.error();
    // An ASSERT, since the lines below index both cars and must not run on a shorter list.
    ASSERT_EQ(level->cars.size(), 2u);
    EXPECT_EQ(level->cars[0].move, MoveTypes::Horizontal);
    EXPECT_EQ(level->cars[0].model, el::MeshModel::Truck);
    // The hex pair e8 of "#e84a5f" is 232, so red comes out as 232 / 255, about 0.91; colours are
    // kept as fractions of one, not as bytes.
    EXPECT_NEAR(level->cars[0].color.r, 0xe8 / 255.0f, 1e-6f);
    // The file says -180. A half turn either way is the same heading, and the exact comparison
    // shows that it is stored as the positive one.
    EXPECT_EQ(level->cars[1].box.yaw, 180.0f) << "normalised";
    // car-2 gives no "model", so this checks the default, while car-1 above checks a model that is
    // named.
    EXPECT_EQ(level->cars[1].model, el::MeshModel::Sedan);
    EXPECT_EQ(level->walls.size(), 1u);
    EXPECT_EQ(level->path.size(), 1u);
    EXPECT_EQ(level->finish.size, (el::Vec3{2, 1, 4}));
    EXPECT_EQ(level->maxMove, 9);
    ASSERT_TRUE(level->camera);
    EXPECT_EQ(level->camera->fov, 40);
}

// One fault, made by a single edit of the good level, so that the rest of the text stays good and
// the error can only come from that edit.
struct BrokenCase {
    std::string from, to;  // replace the first `from` in the good level by `to`
    // The message without its "levels/007.json: " prefix, which the test puts in front.
    std::string error;
};

class BrokenLevel : public testing::TestWithParam<BrokenCase> {};

// Builds lists long enough to pass a limit; zero times gives an empty text. The copies go in
// beside an entry that is already there, so 1000 copies make 1001 entries where 1000 are allowed.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST_P(BrokenLevel, NamesTheFileTheFieldAndTheFault) {
    const BrokenCase& c = GetParam();
    std::string text = kLevel;
    // Only the first match is replaced, so a case aimed at car-2 needs a search text that car-1
    // does not match earlier. A search text that is not found makes replace throw out_of_range, so
    // a stale case fails instead of testing the unbroken level.
    if (!c.from.empty())
        text.replace(text.find(c.from), c.from.size(), c.to);
    auto level = ParseLevel(text, "levels/007.json");
    ASSERT_FALSE(level);
    // The whole message is compared, so where an edit breaks several rules the case also pins
    // which one is reported first.
    EXPECT_EQ(level.error(), "levels/007.json: " + c.error);
}

// Some cases rest on sums. 2^64 - 1 as maxMove would become -1 if cast to a signed 64-bit number.
// The wall added at x = 3 lies inside the old one, which spans x from -6 to 6, and as it is put in
// front the old wall is reported as walls[1]. car-1, turned by 90, reaches x = 2 + 1.8 = 3.8, and
// car-2 at 4.85 starts at 4.85 - 0.9 = 3.95, which leaves 0.15. The thousand walls on one spot are
// reported for their number, so the count is checked before the overlap.
INSTANTIATE_TEST_SUITE_P(
    LevelFile, BrokenLevel,
    testing::Values(
        BrokenCase{"{\n  \"format\"", "{{", "not valid JSON"},
        // half a surrogate pair, and bytes that are not UTF-8, in a car's name
        BrokenCase{"\"car-2\"", "\"car-\\udc00\"", "not valid JSON"},
        BrokenCase{"\"car-2\"", "\"car-\\ud800x\"", "not valid JSON"},
        BrokenCase{"\"car-2\"", "\"car-\xff\"", "not valid JSON"},
        BrokenCase{"\"format\": 1", "\"format\": 2", "format: must be 1"},
        // 2^32 + 1 and 2^32, which a cast to 32 bits would read as 1 and 0
        BrokenCase{"\"format\": 1", "\"format\": 4294967297", "format: must be 1"},
        BrokenCase{"\"format\": 1", "\"format\": 1.0", "format: must be 1"},
        BrokenCase{"\"maxMove\": 9", "\"maxMove\": 4294967296",
                   "maxMove: must be a whole number from 0 to 2147483647"},
        BrokenCase{"\"maxMove\": 9", "\"maxMove\": -1",
                   "maxMove: must be a whole number from 0 to 2147483647"},
        BrokenCase{"\"maxMove\": 9", "\"maxMove\": 18446744073709551615",
                   "maxMove: must be a whole number from 0 to 2147483647"},
        BrokenCase{"\"move\": \"Horizontal\"", "\"move\": \"Vertical\"",
                   "cars[0].move: does not match yaw 90 (Horizontal needs 90 or 270, Vertical 0 "
                   "or 180)"},
        BrokenCase{"\"move\": \"Vertical\"", "\"move\": \"Diagonal\"",
                   "cars[1].move: must be \"Horizontal\" or \"Vertical\""},
        BrokenCase{"\"name\": \"car-2\"", "\"name\": \"car-1\"", "cars[1].name: repeats \"car-1\""},
        BrokenCase{"[1.8, 1.2, 3.6],\n            \"move\": \"Vertical\"",
                   "[1.8, 0, 3.6],\n            \"move\": \"Vertical\"",
                   "cars[1].size: must be positive"},
        // a car too small to pick, and a lot without a car, which can never be won
        BrokenCase{"[1.8, 1.2, 3.6],\n            \"move\": \"Vertical\"",
                   "[1e-6, 1e-6, 1e-6],\n            \"move\": \"Vertical\"",
                   "cars[1].size: must be at least 0.5 wide and long"},
        BrokenCase{"[1.8, 1.2, 3.6],\n            \"move\": \"Vertical\"",
                   "[1.8, 1.2, 0.49],\n            \"move\": \"Vertical\"",
                   "cars[1].size: must be at least 0.5 wide and long"},
        BrokenCase{"\"cars\": [", "\"cars\": [], \"old\": [",
                   "cars: must hold at least one car (only a runner level has none)"},
        BrokenCase{"\"#e84a5f\"", "\"red\"", "cars[0].color: must be a colour like \"#e84a5f\""},
        BrokenCase{"\"#e84a5f\"", "\"#e84a5f\\u0000\"",
                   "cars[0].color: must be a colour like \"#e84a5f\""},
        BrokenCase{"\"#e84a5f\"", "\"#e84a5f80\"",
                   "cars[0].color: must be a colour like \"#e84a5f\""},
        BrokenCase{"\"model\": \"truck\"", "\"model\": \"bus\"",
                   "cars[0].model: must be \"sedan\", \"hatchback\" or \"truck\""},
        BrokenCase{"\"model\": \"truck\"", "\"model\": \"wall\"",
                   "cars[0].model: must be \"sedan\", \"hatchback\" or \"truck\""},
        BrokenCase{"[-9, 0.5, -10]", "[-9, 0.5]",
                   "path[0].position: must be an array of three numbers"},
        BrokenCase{"\"path\": [{\"position\": [-9, 0.5, -10], \"size\": [4, 1, 4]}]",
                   "\"path\": []", "path: must hold at least one waypoint"},
        BrokenCase{"\"finish\"", "\"exit\"", "finish: is missing"},
        BrokenCase{"\"fov\": 40", "\"fov\": 400", "camera.fov: must be between 1 and 170"},
        BrokenCase{"\"yaw\": 0,", "\"yaw\": \"north\",", "walls[0].yaw: must be a number"},
        // sizes and places beyond what the renderer is asked to draw
        BrokenCase{"[26, 30]", "[2000, 30]", "ground.size[0]: must be a number from -1000 to 1000"},
        BrokenCase{"[2, 1, 4]", "[2000, 1, 2000]",
                   "finish.size[0]: must be a number from -1000 to 1000"},
        BrokenCase{"[2, 0.6, -3]", "[1e6, 0.6, -3]",
                   "cars[0].position[0]: must be a number from -1000 to 1000"},
        // pieces by the thousand, or piled on one spot
        BrokenCase{
            "\"walls\": [",
            "\"walls\": [" + Repeat(R"({"position": [0, 0.5, 8], "size": [1, 1, 1]},)", 1000),
            "walls: must hold at most 1000 entries"},
        BrokenCase{"\"maxMove\": 9",
                   "\"maxMove\": 9, \"runner\": {\"start\": [0, 0, 0], \"coins\": [" +
                       Repeat("[0, 0, 0],", 1000) + "[0, 0, 0]]}",
                   "runner.coins: must hold at most 1000 entries"},
        BrokenCase{"\"maxMove\": 9",
                   "\"maxMove\": 9, \"runner\": {\"start\": [0, 0, 0], \"enemies\": [" +
                       Repeat("[0, 0, 0],", 30000) + "[0, 0, 0]]}",
                   "runner.enemies: must hold at most 1000 entries"},
        BrokenCase{"\"walls\": [", "\"walls\": [{\"position\": [3, 0.5, 8], \"size\": [1, 1, 1]},",
                   "walls[1]: stands on walls[0] (the centre of one lies within the other)"},
        BrokenCase{"\"path\": [", "\"path\": [{\"position\": [-9, 0.5, -10], \"size\": [4, 1, 4]},",
                   "path[1]: stands on path[0] (the centre of one lies within the other)"},
        // car-2 turned across car-1's lane, its side 0.15 units from car-1's nose
        BrokenCase{"[-2, 0.6, 3], \"yaw\": -180", "[4.85, 0.6, -3], \"yaw\": -180",
                   "cars[1]: stands within 0.2 units of cars[0] (\"car-1\")"}));

// Tries the deepest nesting allowed, one level more, and a depth at which a parser that calls
// itself for each bracket could run out of stack.
TEST(LevelFile, NestingBeyondTheFormatIsRefusedWithoutExhaustingTheStack) {
    for (size_t depth : {8u, 9u, 100'000u}) {
        // The outer object is the first level, so depth - 1 arrays inside it make up the depth:
        // for 8, one object and seven arrays.
        std::string text = R"({"format": 1, "extra": )" + std::string(depth - 1, '[') +
                           std::string(depth - 1, ']') + "}";
        auto level = ParseLevel(text, "deep.json");
        ASSERT_FALSE(level);
        // Depth 8 gets past the nesting check and fails on the next fault, the missing cars, which
        // shows that the limit itself is allowed. At 9 and beyond the nesting is what is reported.
        EXPECT_EQ(level.error(), depth == 8 ? "deep.json: cars: is missing"
                                            : "deep.json: nests arrays and objects deeper than 8 "
                                              "levels");
    }
}

// The nesting count has to follow the quotes and escapes of JSON, or a name or note full of
// brackets would be refused.
TEST(LevelFile, BracketsInsideTextsAreNotNesting) {
    // Brackets in a text, an escaped quote before them, and a text ending in a backslash.
    for (const std::string& text :
         {std::string(20, '['), "\\\"" + std::string(20, '{'), std::string("\\\\")}) {
        // Names the text in a failure, since all three share the assertions below.
        SCOPED_TRACE(text);
        auto level = ParseLevel(R"({"format": 1, "note": ")" + text + R"("})", "note.json");
        ASSERT_FALSE(level);
        // Complaining about the missing cars means that the twenty brackets in the text were not
        // counted, as they alone would pass the limit of 8.
        EXPECT_EQ(level.error(), "note.json: cars: is missing");
    }
    // After a text that ends in a backslash, the brackets count again.
    auto deep =
        ParseLevel(R"({"format": 1, "note": "\\", "extra": [[[[[[[[[]]]]]]]]]})", "deep.json");
    // The note is an escaped backslash, so the quote after it closes the text. A count that took
    // that quote as escaped would think itself still inside the text and miss the arrays that
    // follow.
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error(), "deep.json: nests arrays and objects deeper than 8 levels");
}

// Unlike a broken level, each case gives the whole catalogue text, as it is short enough to write
// out.
struct BrokenCatalogueCase {
    std::string text;
    std::string error;
};

class BrokenCatalogue : public testing::TestWithParam<BrokenCatalogueCase> {};

TEST_P(BrokenCatalogue, NamesTheFileTheFieldAndTheFault) {
    auto catalogue = ParseCatalogue(GetParam().text, "levels/catalogue.json");
    ASSERT_FALSE(catalogue);
    EXPECT_EQ(catalogue.error(), "levels/catalogue.json: " + GetParam().error);
}

// The long list is 5000 copies and one more, so 5001 names against a limit of 5000. The name with
// a zero character would be cut to "001.json" if handled as a C string, and so must be refused,
// not shortened. In the last case the arrays and the object around them pass 8 levels, and that is
// reported before the entry's wrong type. A challenge does not make up for an empty "levels".
INSTANTIATE_TEST_SUITE_P(
    CatalogueFile, BrokenCatalogue,
    testing::Values(
        BrokenCatalogueCase{"[\"001.json\"]", "not a catalogue (a JSON object)"},
        BrokenCatalogueCase{"{\"levels\": [\"001.json\",", "not valid JSON"},
        BrokenCatalogueCase{"{\"challenges\": []}", "levels: is missing"},
        BrokenCatalogueCase{"{\"levels\": [], \"challenges\": [\"c.json\"]}",
                            "levels: must name at least one level file"},
        BrokenCatalogueCase{"{\"levels\": [" + Repeat("\"001.json\",", 5000) + "\"001.json\"]}",
                            "levels: names more than 5000 files"},
        BrokenCatalogueCase{"{\"levels\": \"001.json\"}", "levels: must be an array of file names"},
        BrokenCatalogueCase{"{\"levels\": [\"001.json\", 2]}", "levels[1]: must be a file name"},
        BrokenCatalogueCase{"{\"levels\": [\"001.json\"], \"challenges\": [\"\"]}",
                            "challenges[0]: must be a file name"},
        BrokenCatalogueCase{"{\"levels\": [\"001.json\\u0000.txt\"]}",
                            "levels[0]: must be a file name"},
        BrokenCatalogueCase{"{\"levels\": [[[[[[[[\"001.json\"]]]]]]]]}",
                            "nests arrays and objects deeper than 8 levels"}));

TEST(CatalogueFile, ReadsBothListsAndChallengesMayBeLeftOut) {
    auto both = ParseCatalogue(R"({"levels": ["1.json", "2.json"], "challenges": ["c.json"]})",
                               "catalogue.json");
    ASSERT_TRUE(both) << both.error();
    EXPECT_EQ(both->levels, (std::vector<std::string>{"1.json", "2.json"}));
    EXPECT_EQ(both->challenges, (std::vector<std::string>{"c.json"}));
    // Only "levels" is required; a catalogue without "challenges" gives an empty list and no
    // error.
    auto levelsOnly = ParseCatalogue(R"({"levels": ["1.json"]})", "catalogue.json");
    ASSERT_TRUE(levelsOnly) << levelsOnly.error();
    EXPECT_TRUE(levelsOnly->challenges.empty());
}

/// A folder with a catalogue and the level files named in it.
class Catalogue : public testing::Test {
protected:
    // The process number keeps test programs that run at the same time out of each other's files.
    // Within one process each test gets the same path.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("exitlane-catalogue-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    // As the path is shared by the tests of a process, whatever is left here would be found by the
    // next one, and some tests rely on a file not being there.
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before anything reads it. An existing file is overwritten.
        std::ofstream(folder / name) << text;
    }
    std::string Path() const { return (folder / "catalogue.json").string(); }
    /// Two good level files, a.json and b.json, and broken.json.
    void WriteLevels() {
        Write("a.json", kLevel);
        // The same text as a.json on purpose: a test can then tell levels shared because they come
        // from one file from levels that are merely alike.
        Write("b.json", kLevel);
        // Valid JSON without any field, so it fails on "format", the first one asked for.
        Write("broken.json", "{}");
    }
    /// The catalogue read `perRead` level files at a time, as the browser reads it, and the
    /// number of reads it took.
    std::expected<GameContent, std::string> ReadContent(std::size_t perRead, int& reads) {
        GameContentReader reader({"", Path()});
        // Counting starts at 1 and goes up only after a read that was not the last, so the read
        // that returns true is counted as well. The content is taken only after that.
        for (reads = 1; !reader.Read(perRead); ++reads) {
        }
        return reader.Take();
    }
    /// Reading all files at once and reading them one at a time.
    static constexpr std::size_t kPerRead[] = {std::numeric_limits<std::size_t>::max(), 1};
};

TEST_F(Catalogue, ABadLevelIsLeftOutWithAnErrorAndTheRestPlays) {
    Write("catalogue.json", R"({"levels": ["a.json", "broken.json", "missing.json", "b.json"],
                                "challenges": ["a.json"]})");
    WriteLevels();
    for (std::size_t perRead : kPerRead) {
        SCOPED_TRACE(perRead);
        // Declared inside the loop, so that each way of reading is judged by its own log lines.
        el::log::Capture log;
        int reads = 0;
        auto content = ReadContent(perRead, reads);
        ASSERT_TRUE(content) << content.error();
        // Four different files are named, so one at a time takes four reads and a fifth that
        // reports the end. The challenge a.json adds none, being a level already.
        EXPECT_EQ(reads, perRead == 1 ? 5 : 1) << "a read a file, the last answering all are read";
        EXPECT_EQ(content->levels.size(), 2u);
        EXPECT_EQ(content->challenges.size(), 1u);
        // One error for each bad file, in the order of the catalogue; the lines below index both.
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].level, el::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("broken.json: format: is missing"), std::string::npos);
        EXPECT_NE(log.lines()[1].text.find("missing.json: cannot be read"), std::string::npos);
    }
}

TEST_F(Catalogue, AFileNamedManyTimesIsReadAndKeptOnce) {
    Write("catalogue.json", R"({"levels": ["a.json", "broken.json", "a.json", "b.json"],
                                "challenges": ["broken.json", "a.json"]})");
    WriteLevels();
    for (std::size_t perRead : kPerRead) {
        SCOPED_TRACE(perRead);
        el::log::Capture log;
        int reads = 0;
        auto content = ReadContent(perRead, reads);
        ASSERT_TRUE(content) << content.error();
        // Four entries are named and the broken one drops out, which leaves a.json, a.json and
        // b.json. The repeat of a.json keeps its place in the list although the file is read once.
        ASSERT_EQ(content->levels.size(), 3u);
        ASSERT_EQ(content->challenges.size(), 1u);
        EXPECT_EQ(log.lines().size(), 1u) << "one error for the one broken file";
        // Every entry of a.json holds the same loaded level; b.json, alike in content, its own.
        EXPECT_EQ(content->levels[0], content->levels[1]);
        EXPECT_EQ(content->levels[0], content->challenges[0]);
        // b.json is the fourth entry but sits at index 2, as the broken entry leaves no gap.
        EXPECT_NE(content->levels[0], content->levels[2]);
    }
}

// A bad level inside a catalogue is only left out, but a catalogue that cannot be read fails the
// whole load, even when the single level file given with it is good. No catalogue.json is written
// here.
TEST_F(Catalogue, OneLevelFileWithACatalogueThatCannotBeReadDoesNotStart) {
    Write("a.json", kLevel);
    auto content = LoadGameContent({(folder / "a.json").string(), Path()});
    ASSERT_FALSE(content);
    EXPECT_EQ(content.error(), Path() + ": cannot be read: No such file or directory");
}

TEST_F(Catalogue, WithoutAPlayableLevelTheGameDoesNotStart) {
    Write("catalogue.json", R"({"levels": ["broken.json"]})");
    Write("broken.json", "not json");
    el::log::Capture log;
    auto content = LoadGameContent({"", Path()});
    ASSERT_FALSE(content);
    // With its only level left out, the load gives an error instead of content with an empty list.
    EXPECT_EQ(content.error(), Path() + ": no playable level");
}

TEST_F(Catalogue, WithoutChallengesPlaysWithoutAnError) {
    Write("catalogue.json", R"({"levels": ["a.json"]})");
    Write("a.json", kLevel);
    el::log::Capture log;
    auto content = LoadGameContent({"", Path()});
    ASSERT_TRUE(content) << content.error();
    EXPECT_TRUE(content->challenges.empty());
    // The first line is fetched only if the expectation fails, and then there is one.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

/// Something other than a readable level file, planted at `path`; the error it must give.
struct NotAFileCase {
    const char* what;
    // Called with a path where nothing exists yet, and must leave something there for the test to
    // rename and remove.
    std::function<void(const std::filesystem::path&)> plant;
    std::string error;
};

TEST_F(Catalogue, OnlyRegularFilesOfASaneSizeAreRead) {
    namespace fs = std::filesystem;
    // Each of these could hurt a reader that simply opened the path and read to the end: opening a
    // pipe without a writer blocks, and /dev/zero never ends. The device is reached through a
    // link, so the check has to look at what the link points to.
    const NotAFileCase cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
        {"a pipe without a writer",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file"},
        {"an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file"},
        {"a file of 16 MiB and a byte",
         [](const fs::path& p) {
             std::ofstream(p) << " ";
             // Grows the one-byte file to 16 * 1024 * 1024 + 1 = 16777217 bytes, the smallest size
             // refused, without writing them out. The file must exist first, hence the line above.
             fs::resize_file(p, (16 << 20) + 1);
         },
         "is larger than 16 MiB"},
    };
    for (const NotAFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path path = folder / "odd.json";
        c.plant(path);
        auto asLevel = LoadGameContent({path.string(), Path()});
        ASSERT_FALSE(asLevel);
        // There is no catalogue at this point either, so the error also shows that the level
        // file's fault is the one reported.
        EXPECT_EQ(asLevel.error(), path.string() + ": " + c.error);
        // Moves the planted thing itself, a link included, to the catalogue's place, so the same
        // object is tried in both roles and odd.json is free for the next case.
        fs::rename(path, Path());
        auto asCatalogue = LoadGameContent({"", Path()});
        ASSERT_FALSE(asCatalogue);
        EXPECT_EQ(asCatalogue.error(), Path() + ": " + c.error);
        // Removes the link and not the device behind it, and the folder, which is empty. The next
        // case needs this name free for its own rename.
        fs::remove(Path());
    }
}

TEST(GameLevels, EveryShippedLevelReads) {
    el::log::Capture log;
    auto content = LoadGameContent({});
    ASSERT_TRUE(content) << content.error();
    // Lower bounds, so that levels can be added without touching the test.
    EXPECT_GE(content->levels.size(), 3u);
    EXPECT_GE(content->challenges.size(), 1u);
    // This is what proves that every level reads: a bad one would be left out with an error in the
    // log, and the load would still succeed.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
}  // namespace exitlane
