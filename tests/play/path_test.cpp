// The road of waypoints: numbering, the rest of the road from a waypoint, inactive waypoints.

#include <gtest/gtest.h>

#include "flow/level_generator.h"
#include "lot_fixture.h"
#include "play/path_manager.h"
#include "play/point.h"

namespace exitlane::testing {
namespace {

using Path = Lot;

// The waypoints stand 4 units apart along z, from 0 to 20, and each index must equal the position
// in the list.
TEST_F(Path, WaypointsAreNumberedInRoadOrderAndGivenOutFromAnyIndex) {
    for (int i = 0; i < 6; ++i)
        level.path.push_back(MakeBox({8, 0, 4.0f * i}, {4, 1.2f, 4}));
    Build();
    PathManager& manager = *engine.scene().FindObjectOfType<PathManager>();
    ASSERT_EQ(manager.path.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(manager.path[i]->index, i);

    auto all = manager.GeneratePath(0);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[5].Get(), &manager.path[5]->gameObject());
    // From index n the road holds the remaining 6 - n waypoints: four from 2, one from 5. An index
    // just past the end, 6, gives an empty list, not an error.
    auto fromTwo = manager.GeneratePath(2), fromFive = manager.GeneratePath(5);
    EXPECT_EQ(fromTwo.size(), 4u);
    EXPECT_EQ(fromFive.size(), 1u);
    EXPECT_EQ(fromFive[0].Get(), all[5].Get());
    fromTwo.clear();
    EXPECT_EQ(manager.GeneratePath(2).size(), 4u) << "each call gives a list of its own";
    EXPECT_TRUE(manager.GeneratePath(6).empty());
}

TEST_F(Path, ACarLeftBehindByItsLevelFindsNoRoadRatherThanTheRemainsOfOne) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    level.path = {MakeBox({8, 0, 0}, {4, 1.2f, 4}), MakeBox({8, 0, 10}, {4, 1.2f, 4})};
    Build();
    // The reference is taken while the level still stands and remains usable afterwards, because
    // the car does not go down with it.
    Car& car = CarNamed("car");
    // As when a rebuild comes before the car manager has counted the cars: the level goes, the
    // car (no child of it once enabled) stays.
    engine.scene().Destroy(*LevelGenerator::Instance()->instantiate);
    Frames(1);
    // The car still counts as driving although its path is empty, so code that moves a driving car
    // has to cope with having no waypoint.
    car.CalculateDrivingPath(0);
    EXPECT_TRUE(car.isDriving);
    EXPECT_TRUE(car.myPath.empty());
}

TEST_F(Path, AWaypointInactiveAtCreationIsLeftOutAndDrivesTheWholeRoad) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    level.path = {MakeBox({-8, 0, 20}, {4, 1.2f, 4}), MakeBox({-8, 0, 30}, {4, 1.2f, 4})};
    // Build the level with one more waypoint, switched off before the path is collected.
    el::ObjectTemplate base = MakeLevelTemplate(std::make_shared<const LevelFile>(level));
    Point* late = nullptr;
    levelObject = &engine.scene().Instantiate(
        [&](el::GameObject& root) {
            // The base template has to run first: it creates the child with the PathManager that
            // the loop below looks for.
            base(root);
            el::GameObject* path = nullptr;
            for (auto& child : root.children())
                if (child->GetComponent<PathManager>())
                    path = child.get();
            el::GameObject& extra = engine.scene().CreateObject("late", path);
            // Switched off before its Point is added, so that the manager does not collect it with
            // the two active waypoints.
            extra.SetActive(false);
            extra.transform().SetLocalPosition({8, 0.6f, 0});
            auto& trigger = extra.AddComponent<el::BoxCollider>();
            trigger.isStatic = true;
            trigger.size = {4, 1.2f, 4};
            trigger.SetTrigger(true);
            late = &extra.AddComponent<Point>();
        },
        "level");
    PathManager& manager = *engine.scene().FindObjectOfType<PathManager>();
    EXPECT_EQ(manager.path.size(), 2u);
    late->gameObject().SetActive(true);
    // Switching it on later does not number it; the index stays 0, the same as that of the road's
    // first waypoint.
    EXPECT_EQ(late->index, 0);

    Car& car = CarNamed("car");
    // The late waypoint's box begins at x = 6 and the car's nose is at 1.8, so the car touches it
    // after 4.2 units. The two collected waypoints lie far off at z = 20 and 30.
    car.Move(+1);
    Seconds(0.6);
    ASSERT_TRUE(car.isDriving);
    EXPECT_EQ(car.myPath.size(), 2u) << "index 0 gives the whole road";
}

}  // namespace
}  // namespace exitlane::testing
