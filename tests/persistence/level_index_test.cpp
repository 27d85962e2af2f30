// The rule from a level's human number to its catalogue index.

#include <gtest/gtest.h>

#include <limits>

#include "persistence/level_index.h"

namespace exitlane {
namespace {

// The second round of 20 begins at index 1 with number 21 and reaches 19 with number 39. Number 40
// steps back to 18, because 19 was just played and 41 takes 1.
TEST(LevelIndex, StartsOverWithoutTheFirstEntryAndStaysInTheList) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int humanNumber, count, index;
    } cases[] = {
        {1, 20, 0},   {20, 20, 19}, {21, 20, 1},  {39, 20, 19},  {41, 20, 1}, {40, 20, 18},
        {60, 20, 18}, {0, 20, 0},   {-7, 20, 0},  {kMax, 20, 7}, {5, 1, 0},   {2, 2, 1},
        {3, 2, 1},    {4, 2, 1},    {kMax, 0, 0}, {6, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexByHumanNumber(c.humanNumber, c.count), c.index)
            << c.humanNumber << " of " << c.count;
}

TEST(LevelIndex, NoLevelIsPlayedTwiceInARow) {
    // Ten rounds cross the seams between rounds, such as 20 to 21 (index 19 to 1).
    for (int count : {4, 20, 305})
        for (int n = 1; n < 10 * count; ++n)
            EXPECT_NE(IndexByHumanNumber(n, count), IndexByHumanNumber(n + 1, count))
                << n << " of " << count;
}

}  // namespace
}  // namespace exitlane
