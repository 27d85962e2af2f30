// The level check: a good level passes with its figures, each kind of broken level is reported
// naming the field at fault, a runner's track gives a run-up, a catalogue's lots fit a phone, and
// the shipped catalogue passes `exitlane levels check`.

#include "levels/level_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "levels/level_puzzle.h"
#include "levels/level_writer.h"

namespace exitlane {
namespace {

// car-1 crosses the lot east-west; car-2 waits for it, since a wall closes its lane north. The
// road runs from the west side round the south to the east side and on to the exit.
const std::string kLevel = R"({"format": 1,
  "cars": [
    {"name": "car-1", "position": [0, 0.6, -2], "yaw": 90, "size": [1.8, 1.2, 3.6],
     "move": "Horizontal"},
    {"name": "car-2", "position": [1, 0.6, 2.5], "yaw": 0, "size": [1.8, 1.2, 3.6],
     "move": "Vertical"}],
  "walls": [{"position": [0, 0.6, 6], "yaw": 0, "size": [10, 1.2, 0.4]}],
  "path": [{"position": [-7, 0.6, 0], "size": [4, 1.2, 16]},
           {"position": [0, 0.6, -7], "size": [16, 1.2, 4]},
           {"position": [7, 0.6, 0], "size": [4, 1.2, 16]},
           {"position": [7, 0.6, 9], "size": [4, 1.2, 4]}],
  "finish": {"position": [7, 0.6, 7], "size": [4, 1.2, 1]},
  "maxMove": 2})";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

LevelCheck Check(const std::string& text) {
    auto level = ParseLevel(text, "lot.json");
    if (!level) {
        LevelCheck check;
        check.errors.push_back(level.error());
        return check;
    }
    return CheckLevel(*level);
}

TEST(LevelCheck, AGoodLevelPassesWithItsFigures) {
    LevelCheck check = Check(kLevel);
    EXPECT_TRUE(check.Passed()) << check.errors.front();
    EXPECT_EQ(check.vehicles, 2);
    EXPECT_TRUE(check.solution.Solved());
    EXPECT_EQ(check.solution.swipes, 2);
    EXPECT_EQ(check.solution.longestChain, 1);
    EXPECT_EQ(check.solution.blockedAtStart, 1);
}

struct Broken {
    const char* kind;
    std::string from, to;
    std::string error;
};

class FaultyLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(FaultyLevel, IsReportedNamingTheField) {
    const Broken& b = GetParam();
    LevelCheck check = Check(Replaced(kLevel, b.from, b.to));
    ASSERT_FALSE(check.Passed());
    EXPECT_EQ(check.errors.front(), "lot.json: " + b.error);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultyLevel,
    ::testing::Values(
        Broken{"the loader's", "\"finish\"", "\"end\"", "finish: is missing"},
        Broken{"a move across the facing", "\"yaw\": 90", "\"yaw\": 0",
               "cars[0].move: does not match yaw 0 (Horizontal needs 90 or 270, Vertical 0 or "
               "180)"},
        Broken{"a car on a wall", "[1, 0.6, 2.5]", "[1, 0.6, 4.4]",
               "cars[1] (\"car-2\"): touches walls[0]"},
        Broken{"a car on the road", "[0, 0.6, -2]", "[3.5, 0.6, -2]",
               "cars[0] (\"car-1\"): stands on path[2]"},
        Broken{"a move into nowhere", "[0, 0.6, 6]", "[-6, 0.6, 6]",
               "cars[1] (\"car-2\"): a swipe of +1 reaches neither the road nor a wall within 15 "
               "units"},
        Broken{"an exit off the road", "[7, 0.6, 7]", "[0, 0.6, 20]", "finish: is not on the road"},
        Broken{"a road that passes the exit too early", "[7, 0.6, 7], \"size\": [4, 1.2, 1]",
               "[-7, 0.6, 0], \"size\": [4, 1.2, 1]",
               "cars[0] (\"car-1\"): a swipe of +1 joins the road at path[2], after the finish"},
        Broken{"no solution", "\"walls\": [",
               "\"walls\": [{\"position\": [-3, 0.6, -2], \"size\": [0.4, 1.2, 2]}, "
               "{\"position\": [3, 0.6, -2], \"size\": [0.4, 1.2, 2]}, ",
               "cars: no solution; car-1, car-2 can never leave"},
        Broken{"a wrong maxMove", "\"maxMove\": 2", "\"maxMove\": 5",
               "maxMove: is 5, but the fewest swipes are 2"}),
    [](const auto& info) {
        std::string name = info.param.kind;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

// A runner's track: the figure runs along +z at 7 units a second from z = 0.
std::string RunnerLevel(const std::string& enemies, const std::string& obstacles) {
    return R"({"format": 1, "ground": {"size": [30, 100]}, "cars": [], "walls": [],
  "path": [{"position": [0, 0.6, 0], "size": [8, 1.2, 8]},
           {"position": [0, 0.6, 82], "size": [8, 1.2, 8]}],
  "finish": {"position": [0, 0.6, 78], "size": [8, 1.2, 1]},
  "runner": {"start": [0, 0.8, 0], "speed": 7, "halfWidth": 3.5, "coins": [[0, 0.8, 5]],
             "enemies": [)" +
           enemies + R"(], "obstacles": [)" + obstacles + R"(]},
  "maxMove": 0})";
}

TEST(LevelCheck, ARunnersFirstEnemyOrObstacleComesAfterARunUp) {
    struct Case {
        std::string enemies, obstacles;
        std::string error;  // empty: passes
    } cases[] = {
        {"[0, 0.8, 14]", "[2.5, 0.6, 40]", "2.0 s"},
        {"[0, 0.8, 50]", "[2.5, 0.6, 20]", "2.9 s"},
        {"[0, 0.8, -5], [0, 0.8, 60]", "[2.5, 0.6, 28]", ""},  // behind the start: never met
        {"", "", ""},
    };
    for (const Case& c : cases) {
        LevelCheck check = Check(RunnerLevel(c.enemies, c.obstacles));
        if (c.error.empty()) {
            EXPECT_TRUE(check.Passed()) << check.errors.front();
            continue;
        }
        ASSERT_FALSE(check.Passed()) << c.enemies << " / " << c.obstacles;
        EXPECT_EQ(check.errors.front(), "lot.json: runner: the first enemy or obstacle comes " +
                                            c.error +
                                            " after the start; a fair run-up is at least 4 s");
    }
}

/// Runs the game's command with `arguments`; its exit status and what it printed.
std::pair<int, std::string> Exitlane(const std::string& arguments) {
    std::string output;
    FILE* pipe = ::popen((EXITLANE_BINARY " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, "cannot start " EXITLANE_BINARY};
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    return {::pclose(pipe), output};
}

TEST(LevelCheck, TheShippedCatalogueIsGreen) {
    auto [status, output] = Exitlane("levels check");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(" 0 with errors"), std::string::npos) << output;
}

// The report as make-catalogue runs it: a rebuilt catalogue must keep the curve's rules.
TEST(LevelCheck, TheShippedCatalogueKeepsItsCurve) {
    auto [status, output] = Exitlane("levels report --check-curve --out /dev/null");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find(" 0 faults"), std::string::npos) << output;
}

// A catalogue's lots keep to what a phone shows well, 4 to 7 cells across and 4 to 10 deep; a
// file checked on its own is not held to it.
TEST(LevelCheck, ACatalogueLotOutsideThePhonesBoundsIsReported) {
    struct Case {
        int columns, rows;
        std::string error;  // empty: passes
    } cases[] = {
        {4, 5, ""},
        {7, 10, ""},
        {3, 6, "a lot is 4 to 7 cells across and 4 to 10 deep, not 3x6"},
        {8, 6, "a lot is 4 to 7 cells across and 4 to 10 deep, not 8x6"},
        {6, 11, "a lot is 4 to 7 cells across and 4 to 10 deep, not 6x11"},
    };
    std::filesystem::path folder = ::testing::TempDir() + "lot-bounds";
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        puzzle::Grid grid = puzzle::Grid::Empty(c.columns, c.rows);
        grid.vehicles.push_back({0, 0, puzzle::Axis::X, 2});
        std::ofstream(folder / "lot.json") << LevelText(LevelOfGrid(grid, 1, 1, false));
        std::ofstream(folder / "catalogue.json") << R"({"levels": ["lot.json"]})";
        std::vector<LevelCheck> checks = CheckCatalogue((folder / "catalogue.json").string());
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_TRUE(CheckLevelFile((folder / "lot.json").string()).Passed());
        if (c.error.empty()) {
            EXPECT_TRUE(checks[0].Passed()) << checks[0].errors.front();
            continue;
        }
        ASSERT_FALSE(checks[0].Passed()) << c.columns << "x" << c.rows;
        EXPECT_EQ(checks[0].errors.front(), (folder / "lot.json").string() + ": lot: " + c.error);
    }
}

}  // namespace
}  // namespace exitlane
