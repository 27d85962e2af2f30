// A level at the loader's bounds plays: the most walls, piled across one another, and the most
// waypoints, with a car driven into the pile.

#include <fmt/format.h>

#include <cmath>

#include "levels/level_file.h"
#include "lot_fixture.h"

namespace exitlane::testing {
namespace {

class LevelAtTheBounds : public Lot {};

TEST_F(LevelAtTheBounds, TheMostWallsAndWaypointsPlayWithoutFault) {
    // Thin walls fanned round one point, each crossing all the others there; waypoints in a row.
    std::string walls, path;
    for (size_t i = 0; i < kMaxLevelPieces; ++i) {
        float yaw = 180.0f * static_cast<float>(i) / kMaxLevelPieces;
        float x = 4.5f * std::sin(yaw * el::kDegToRad), z = 4.5f * std::cos(yaw * el::kDegToRad);
        walls +=
            fmt::format(R"({}{{"position": [{}, 0.6, {}], "yaw": {}, "size": [0.02, 1.2, 8]}})",
                        i ? "," : "", x, z + 10, yaw);
        path += fmt::format(R"({}{{"position": [-30, 0.6, {}], "size": [0.25, 1, 0.25]}})",
                            i ? "," : "", -150 + 0.3 * static_cast<double>(i));
    }
    std::string text = fmt::format(
        R"({{"format": 1, "cars": [{{"name": "car-1", "position": [0, 0.6, 0], "yaw": 0,
             "size": [1.8, 1.2, 3.6], "move": "Vertical"}}],
             "walls": [{}], "path": [{}], "finish": {{"position": [-30, 0.6, 200],
             "size": [1, 1, 1]}}}})",
        walls, path);
    auto parsed = ParseLevel(text, "bounds.json");
    ASSERT_TRUE(parsed) << parsed.error();
    level = *parsed;
    Build();
    int crashes = 0;
    CarNamed("car-1").OnCrash.Subscribe([&](CrashType) { ++crashes; });
    CarNamed("car-1").Move(+1);
    Seconds(2);
    EXPECT_GE(crashes, 1);
}

}  // namespace
}  // namespace exitlane::testing
