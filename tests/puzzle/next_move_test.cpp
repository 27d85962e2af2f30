// The next move: the first step of a shortest plan from the lot as it stands, crashes included.

#include "puzzle/next_move.h"

#include <gtest/gtest.h>

#include <optional>

#include "picture.h"
#include "puzzle/slide.h"

namespace exitlane::testing {
namespace {

struct Position {
    const char* name;
    std::vector<std::string> picture;
    /// A vehicle a crash left off its cells, and how far along its lane (0: none moved).
    int shifted = 0;
    float shift = 0;
    /// The expected move as (vehicle, sense); none when no vehicle can leave.
    std::optional<std::pair<int, int>> move;
};

class NextMoves : public ::testing::TestWithParam<Position> {};

TEST_P(NextMoves, StartAShortestPlanFromThePositionAsItStands) {
    const Position& c = GetParam();
    puzzle::Lot lot = puzzle::ToWorld(Picture(c.picture)).lot;
    puzzle::Vehicle& moved = lot.vehicles[c.shifted];
    moved.box = moved.box.Moved(moved.axis, c.shift);

    std::optional<puzzle::Step> move = puzzle::NextMove(lot);
    ASSERT_EQ(move.has_value(), c.move.has_value());
    if (!move)
        return;
    EXPECT_EQ(move->vehicle, c.move->first);
    EXPECT_EQ(move->sense, c.move->second);
    EXPECT_EQ(puzzle::SlideOf(lot, move->vehicle, move->sense, lot.All()).end,
              puzzle::SlideEnd::Leaves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextMoves,
    ::testing::Values(
        // A is walled in on the west and blocked by B; B waits for C: only C can go.
        Position{"only the last of a chain can leave",
                 {"+----#+", "#AA..B|", "|....B|", "|...CC|", "+-----+"},
                 0,
                 0,
                 std::pair{2, 1}},
        // On its cells B stays out of A's lane and A drives north...
        Position{
            "on the cells", {"+---+", "#BB.|", "|..A|", "|..A|", "+--#+"}, 0, 0, std::pair{0, 1}},
        // ...but a crash left B's nose 0.6 units east, in A's way: B has to go first.
        Position{"a crash shifted a car into a lane",
                 {"+---+", "#BB.|", "|..A|", "|..A|", "+--#+"},
                 1,
                 0.6f,
                 std::pair{1, 1}},
        Position{"no car can leave", {"+----+", "#AABB#", "+----+"}, 0, 0, std::nullopt}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

}  // namespace
}  // namespace exitlane::testing
