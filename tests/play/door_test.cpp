// The barrier: the arm swings about its hinge, opens for every car that reaches the opening
// trigger and shuts when the last of them has reached the closing trigger.

#include <gtest/gtest.h>

#include <cmath>

#include "levels/level_puzzle.h"
#include "lot_fixture.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "play/door.h"

namespace exitlane::testing {
namespace {

class Barrier : public Lot {
protected:
    static constexpr float kLength = 4;

    Barrier() {
        // Two cars in the lot; the barrier with its triggers on the lot too, out of their lanes
        // unless a test moves a trigger there.
        level.cars = {MakeCar("car-1", {-6, 0, -4}, 90), MakeCar("car-2", {-6, 0, 4}, 90)};
        level.path = {MakeBox({0, 0, 100}, {4, 1.2f, 4})};
        level.barrier = BarrierEntry{{8, 0.6f, 0},
                                     0,
                                     kLength,
                                     MakeBox({4, 0, 0}, {2, 1.2f, 2}),
                                     MakeBox({8, 0, 10}, {2, 1.2f, 2})};
    }

    Door& TheDoor() { return *engine.scene().FindObjectOfType<Door>(); }
    float Pitch() { return TheDoor().transform().localEulerAngles().x; }
    el::GameObject& Arm() { return *TheDoor().gameObject().children().front(); }
    int Swings() { return engine.scene().tweens().activeCount(); }
};

TEST_F(Barrier, TheArmSwingsSixtyDegreesAboutItsHinge) {
    Build();
    el::Vec3 centre = Arm().transform().position();
    EXPECT_NEAR(centre.x, 8, 1e-4f);
    EXPECT_NEAR(centre.y, 0.6f, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    el::Vec3 hinge = TheDoor().transform().position();
    EXPECT_NEAR(hinge.z, -kLength / 2, 1e-4f);

    Frames(1);
    TheDoor().OpenBarrier(CarNamed("car-1"));
    Seconds(0.6);
    EXPECT_NEAR(Pitch(), 60, 0.01f);
    el::Vec3 open = Arm().transform().position();
    // The hinge stays; the arm's middle rises and draws back towards it.
    EXPECT_NEAR(open.y, 0.6f + kLength / 2 * std::sin(60 * el::kDegToRad), 1e-3f);
    EXPECT_NEAR(open.z, -kLength / 2 + kLength / 2 * std::cos(60 * el::kDegToRad), 1e-3f);
    EXPECT_NEAR(TheDoor().transform().position().z, hinge.z, 1e-4f);
}

TEST_F(Barrier, StaysOpenUntilTheLastCarThatOpenedItHasPassed) {
    Build();
    Frames(1);
    Door& door = TheDoor();
    Car &one = CarNamed("car-1"), &two = CarNamed("car-2");
    door.OpenBarrier(one);
    door.OpenBarrier(two);
    Seconds(0.6);
    door.CloseBarrier(one);
    Seconds(0.6);
    EXPECT_NEAR(Pitch(), 60, 0.01f);
    ASSERT_EQ(door.cars.size(), 1u);
    EXPECT_EQ(door.cars[0], &two);
    door.CloseBarrier(two);
    Seconds(0.6);
    EXPECT_NEAR(Pitch(), 0, 0.01f);
    EXPECT_TRUE(door.cars.empty());
}

TEST_F(Barrier, ACarIsListedOnceButEveryCallSwings) {
    Build();
    Frames(1);
    Door& door = TheDoor();
    Car& car = CarNamed("car-1");
    door.OpenBarrier(car);
    Seconds(0.6);
    int before = Swings();
    door.OpenBarrier(car);
    EXPECT_EQ(door.cars.size(), 1u);
    EXPECT_EQ(Swings(), before + 1) << "the opening swing starts again";

    // A car that never opened it leaves the list as it is; the arm stays open.
    door.CloseBarrier(CarNamed("car-2"));
    EXPECT_EQ(door.cars.size(), 1u);
    EXPECT_EQ(Swings(), before + 1);
    door.CloseBarrier(car);
    Seconds(0.6);
    // With the list empty, a closing call swings the arm shut again all the same.
    before = Swings();
    door.CloseBarrier(CarNamed("car-2"));
    EXPECT_EQ(Swings(), before + 1);
}

TEST_F(Barrier, TheTriggersAnswerAnyCarAndNothingElse) {
    // car-1 drives along its lane through the opening trigger, then through the closing one.
    level.barrier->open = MakeBox({-1, 0, -4}, {1, 1.2f, 2});
    level.barrier->close = MakeBox({4, 0, -4}, {1, 1.2f, 2});
    Build();
    el::GameObject& crate = engine.scene().CreateObject("crate");
    crate.transform().SetLocalPosition({-8, 0.6f, -4});
    crate.AddComponent<el::BoxCollider>().size = {1, 1, 1};
    Frames(1);
    crate.transform().SetLocalPosition({0, 0.6f, -4});
    Frames(2);
    EXPECT_TRUE(TheDoor().cars.empty()) << "a box that is no car does nothing";

    CarNamed("car-1").Move(1);
    Seconds(0.5);
    ASSERT_EQ(TheDoor().cars.size(), 1u) << "a car still in its lane counts";
    EXPECT_EQ(TheDoor().cars[0], &CarNamed("car-1"));
    Seconds(0.5);
    EXPECT_TRUE(TheDoor().cars.empty());
}

using BarrierOnTheRoad = Lot;

TEST_F(BarrierOnTheRoad, OpensAsACarDrivesToTheExitAndShutsBehindIt) {
    // A generated lot of one car with a barrier between the lot's last corner and the exit.
    puzzle::Grid grid = puzzle::Grid::Empty(4, 4);
    grid.vehicles.push_back({0, 3, puzzle::Axis::X, 2});
    level = LevelOfGrid(grid, 1, 1, true);
    Build();
    Car& car = *engine.scene().FindObjectOfType<Car>();
    Door& door = *engine.scene().FindObjectOfType<Door>();
    int reached = 0;
    car.OnReached.Subscribe([&] { ++reached; });
    car.Move(1);
    float widest = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Frames(1);
        widest = std::max(widest, door.transform().localEulerAngles().x);
    }
    EXPECT_EQ(reached, 1);
    EXPECT_NEAR(widest, 60, 1) << "open while the car went through";
    EXPECT_NEAR(door.transform().localEulerAngles().x, 0, 0.01f);
    EXPECT_TRUE(door.cars.empty());
}

}  // namespace
}  // namespace exitlane::testing
