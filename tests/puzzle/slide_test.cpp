// The rule of one swipe: the first thing a vehicle's box meets along its lane decides whether it
// leaves, crashes into a vehicle, bounces off a wall or stops short of the road.

#include "puzzle/slide.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "picture.h"

namespace exitlane::testing {
namespace {

using puzzle::SlideEnd;

// Checks how a single swipe ends, using lots drawn as text and placed in the world, and then the
// distance measure on bare boxes. Each table case slides vehicle A, which Picture makes vehicle 0,
// and states the expected end and blocker. The later tests vary what the table keeps fixed: which
// vehicles are still present and how far one move carries.
struct SlideCase {
    const char* name;
    std::vector<std::string> picture;
    int sense;
    SlideEnd end;
    // Index of the vehicle that is hit, so B is 1; it is -1 when nothing is hit and also when a
    // wall ends the slide.
    int blocker;
};

class SlideOfVehicleA : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideOfVehicleA, EndsAsTheFirstThingInTheLaneSays) {
    const SlideCase& c = GetParam();
    puzzle::Lot lot = puzzle::ToWorld(Picture(c.picture)).lot;
    puzzle::Slide slide = puzzle::SlideOf(lot, 0, c.sense, lot.All());
    EXPECT_EQ(slide.end, c.end);
    EXPECT_EQ(slide.blocker, c.blocker);
    // Only a slide that leaves has a waypoint to check, and it must reach it before the move runs
    // out.
    if (c.end == SlideEnd::Leaves) {
        ASSERT_GE(slide.waypoint, 0);
        EXPECT_LT(slide.travel, lot.moveDistance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideOfVehicleA,
    ::testing::Values(
        SlideCase{"free lane", {"+----+", "|AA..|", "|....|", "+----+"}, 1, SlideEnd::Leaves, -1},
        SlideCase{"the nearer of two vehicles",
                  {"+-----+", "|AABC.|", "|..BC.|", "+-----+"},
                  1,
                  SlideEnd::Blocked,
                  1},
        SlideCase{"the other sense",
                  {"+-----+", "|..BAA#", "|..B..|", "+-----+"},
                  -1,
                  SlideEnd::Blocked,
                  1},
        SlideCase{"wall at the lane's end",
                  {"+----+", "|AA..#", "|....|", "+----+"},
                  1,
                  SlideEnd::Bounces,
                  -1},
        SlideCase{"neighbours 0.2 units to the side are not in the way",
                  {"+----+", "|AA..|", "|.BB.|", "|CC..|", "+----+"},
                  1,
                  SlideEnd::Leaves,
                  -1},
        SlideCase{"a vehicle ahead beats a wall behind it",
                  {"+----+", "|AABB#", "|....|", "+----+"},
                  1,
                  SlideEnd::Blocked,
                  1}),
    [](const auto& info) {
        std::string name = info.param.name;
        // gtest accepts only letters, digits and underscores in these names, so "wall at the
        // lane's end" becomes "wall_at_the_lane_s_end". Two cases must not end up with the same
        // result.
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(Slide, VehiclesThatLeftNoLongerStandInTheWay) {
    puzzle::Lot lot = puzzle::ToWorld(Picture({"+-----+", "|AABB.|", "+-----+"})).lot;
    EXPECT_EQ(puzzle::SlideOf(lot, 0, 1, lot.All()).end, SlideEnd::Blocked);
    // The last argument is the set of vehicles still present, one bit each. With only A's bit set,
    // B is ignored although it remains in `lot.vehicles`.
    EXPECT_EQ(puzzle::SlideOf(lot, 0, 1, puzzle::Bit(0)).end, SlideEnd::Leaves);
}

TEST(Slide, AMoveThatEndsBeforeTheRoadFallsShort) {
    puzzle::Lot lot = puzzle::ToWorld(Picture({"+---------+", "#AA.......|", "+---------+"})).lot;
    puzzle::Slide full = puzzle::SlideOf(lot, 0, 1, lot.All());
    ASSERT_EQ(full.end, SlideEnd::Leaves);
    // Half a unit less than the distance just measured, so the lane is still free but the move
    // ends before the road.
    lot.moveDistance = full.travel - 0.5f;
    puzzle::Slide shorter = puzzle::SlideOf(lot, 0, 1, lot.All());
    EXPECT_EQ(shorter.end, SlideEnd::FallsShort);
    EXPECT_FLOAT_EQ(shorter.travel, lot.moveDistance);
}

TEST(ContactDistance, CountsFromTheFrontToTouchingAndIgnoresWhatIsBehind) {
    puzzle::Box mover{0, 0, 4, 2};
    using puzzle::Axis;
    // Boxes are given as minX, minZ, maxX, maxZ: the front is at 4 and the obstacle starts at 10,
    // a gap of 6, less the distance that already counts as touching.
    EXPECT_FLOAT_EQ(puzzle::ContactDistance(mover, Axis::X, 1, {10, 0, 12, 2}),
                    6 - puzzle::kTouchDistance);
    EXPECT_FLOAT_EQ(puzzle::ContactDistance(mover, Axis::X, 1, {3, 1, 5, 3}), 0);  // overlapping
    // Infinity means the box is never met: this one lies wholly behind, and the next is ahead but
    // passes 0.1 to the side, starting at z 2.1 when the mover ends at 2.
    EXPECT_TRUE(std::isinf(puzzle::ContactDistance(mover, Axis::X, 1, {-5, 0, -1, 2})));
    EXPECT_TRUE(std::isinf(puzzle::ContactDistance(mover, Axis::X, 1, {10, 2.1f, 12, 4})));
    // Moving towards negative z the front is the low edge, 0, and the obstacle's near edge is its
    // high one, -1.
    EXPECT_FLOAT_EQ(puzzle::ContactDistance(mover, Axis::Z, -1, {0, -3, 4, -1}),
                    1 - puzzle::kTouchDistance);
}

}  // namespace
}  // namespace exitlane::testing
