// Level files and the puzzle model: a file's lot as the solver sees it, and generated lots
// written as level files that read back as the same puzzle.

#include "levels/level_puzzle.h"

#include <gtest/gtest.h>

#include "levels/level_writer.h"
#include "puzzle/generator.h"
#include "puzzle/slide.h"
#include "puzzle/solver.h"

namespace exitlane {
namespace {

// Car-1 covers x from -1.8 to 1.8 and z from -4.9 to -3.1; car-2 covers x from -0.4 to 1.4 and z
// from 0.2 to 3.8. Their x ranges overlap, so car-2 cannot leave southwards until car-1 has gone.
TEST(LevelPuzzle, AFilesCarsWallsAndRoadAreTheLotsPieces) {
    // car-1 faces west at yaw 270 and stands in car-2's lane, which a wall closes on the north.
    auto level = ParseLevel(R"({"format": 1,
        "cars": [
          {"name": "car-1", "position": [0, 0.6, -4], "yaw": 270, "size": [1.8, 1.2, 3.6],
           "move": "Horizontal"},
          {"name": "car-2", "position": [0.5, 0.6, 2], "yaw": 180, "size": [1.8, 1.2, 3.6],
           "move": "Vertical"}],
        "walls": [{"position": [0, 0.6, 8], "yaw": 90, "size": [0.4, 1.2, 12]}],
        "path": [{"position": [10, 0.6, 0], "size": [4, 1.2, 24]},
                 {"position": [-10, 0.6, 0], "size": [4, 1.2, 24]},
                 {"position": [0, 0.6, -10], "size": [24, 1.2, 4]}],
        "finish": {"position": [10, 0.6, 0], "size": [2, 1.2, 2]}})",
                            "lot.json");
    ASSERT_TRUE(level) << level.error();
    puzzle::Lot lot = PuzzleOf(*level);
    ASSERT_EQ(lot.vehicles.size(), 2u);
    EXPECT_EQ(lot.vehicles[0].name, "car-1");
    EXPECT_EQ(lot.vehicles[0].axis, puzzle::Axis::X);
    // A yaw of 270 lays the 3.6 length along x; unturned, this extent would be the 1.8 width.
    EXPECT_NEAR(lot.vehicles[0].box.maxX - lot.vehicles[0].box.minX, 3.6f, 1e-4f);
    ASSERT_EQ(lot.walls.size(), 1u);
    EXPECT_NEAR(lot.walls[0].maxX - lot.walls[0].minX, 12, 1e-4f);  // turned across the lot
    // Direction 1 leads towards greater z, where car-2's end at 3.8 meets the wall's near face at
    // 7.8. Hitting a wall counts as a bounce, hitting another car as blocked.
    EXPECT_EQ(puzzle::SlideOf(lot, 1, 1, lot.All()).end, puzzle::SlideEnd::Bounces);
    puzzle::Slide south = puzzle::SlideOf(lot, 1, -1, lot.All());
    EXPECT_EQ(south.end, puzzle::SlideEnd::Blocked);
    // The blocker is an index into lot.vehicles, so 0 is car-1.
    EXPECT_EQ(south.blocker, 0);
    puzzle::Solution solution = puzzle::Solver(lot).Solve();
    ASSERT_TRUE(solution.Solved());
    // The chain counts the waiting: car-2 waits for car-1, which waits for nobody.
    EXPECT_EQ(solution.longestChain, 1);
}

TEST(LevelPuzzle, AGeneratedLevelReadsBackAsTheSamePuzzle) {
    auto generated = puzzle::Generate({.columns = 7,
                                       .rows = 9,
                                       .vehicles = 18,
                                       .trucks = 3,
                                       .walls = 5,
                                       .chain = 4,
                                       .blocked = 8,
                                       .seed = 9});
    ASSERT_TRUE(generated) << generated.error();
    // The grid goes out as text and comes back through the parser, so the checks below cover both
    // directions together.
    LevelFile written = LevelOfGrid(generated->grid, generated->solution.swipes, 4, true);
    auto level = ParseLevel(LevelText(written), "generated.json");
    ASSERT_TRUE(level) << level.error();
    EXPECT_EQ(level->maxMove, 18);
    EXPECT_EQ(level->cars.size(), 18u);
    ASSERT_TRUE(level->barrier);
    EXPECT_EQ(level->barrier->length, 4);

    // The solver sees only the lot rebuilt from the text, and the generator's own solution is the
    // yardstick for it.
    puzzle::Solution solution = puzzle::Solver(PuzzleOf(*level)).Solve();
    ASSERT_TRUE(solution.Solved());
    EXPECT_EQ(solution.swipes, generated->solution.swipes);
    EXPECT_EQ(solution.longestChain, generated->solution.longestChain);
    EXPECT_EQ(solution.blockedAtStart, generated->solution.blockedAtStart);

    // Cars side by side never share a colour; trucks keep their model.
    puzzle::Lot lot = PuzzleOf(*level);
    // Cars, lot vehicles and grid vehicles are matched by index, so writing and reading must keep
    // their order.
    for (size_t i = 0; i < lot.vehicles.size(); ++i) {
        EXPECT_EQ(level->cars[i].model == el::MeshModel::Truck,
                  generated->grid.vehicles[i].length == 3);
        for (size_t j = 0; j < i; ++j) {
            const puzzle::Box &a = lot.vehicles[i].box, &b = lot.vehicles[j].box;
            // On each axis the larger difference is the space between the boxes, negative where
            // they overlap; the wider axis decides. Boxes spanning x 0 to 1.8 and 2.0 to 3.8 in
            // the same row have a gap of 0.2, so their colours must differ.
            float gap = std::max(std::max(a.minX - b.maxX, b.minX - a.maxX),
                                 std::max(a.minZ - b.maxZ, b.minZ - a.maxZ));
            EXPECT_TRUE(gap > 0.3f || level->cars[i].color != level->cars[j].color)
                << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace exitlane
