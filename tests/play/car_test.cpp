// Cars in their lanes: moves, crashes, backing off, bounces and the drive to the exit.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/sound_controller.h"
#include "lot_fixture.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/service_slot.h"
#include "platform/vibration.h"
#include "play/path_manager.h"
#include "support/recording_vibrator.h"

namespace exitlane::testing {
namespace {

using el::Vec3;

// Runs cars through simulated time and compares where they end up and what they reported. A test
// fills in the level, calls Build, then looks cars up by name, since they exist only after that.
// It subscribes its listeners before time runs, starts a lane move with Move and lets Seconds or
// Frames carry it on. The waiting times follow from a lane speed of 10 units per second and a nose
// 1.8 units ahead of the car's centre, so changing a distance in a level usually means changing a
// wait too.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Counts the crash reports of a car by type.
struct Reports {
    int car = 0, obstacle = 0, reached = 0;
    // The handlers hold this object's address, so it must stay where it is for as long as the car
    // can raise events. A crash type other than Car counts as an obstacle.
    void Listen(Car& c) {
        c.OnCrash.Subscribe([this](CrashType t) { (t == CrashType::Car ? car : obstacle)++; });
        c.OnReached.Subscribe([this] { ++reached; });
    }
};

struct MoveCase {
    float yaw;
    int direction;
    Vec3 displacement;
};

class LaneMove : public Lot, public ::testing::WithParamInterface<MoveCase> {};

// At 10 units per second the 15 units take 1.5 s, so the car is still under way at 1.0 s and
// parked at 1.6 s.
TEST_P(LaneMove, TravelsFifteenUnitsWithTheSignCorrection) {
    const MoveCase& c = GetParam();
    level.cars.push_back(MakeCar("car", {0, 0, 0}, c.yaw));
    Build();
    Car& car = CarNamed("car");
    car.Move(c.direction);
    EXPECT_TRUE(car.isMoving);
    Seconds(1.0);
    EXPECT_TRUE(car.isMoving) << "10 units per second";
    Seconds(0.6);
    EXPECT_FALSE(car.isMoving);
    ExpectNear(car.transform().position(), Vec3{0, 0.6f, 0} + c.displacement);
    EXPECT_EQ(car.transform().localEulerAngles().y, el::NormalizeAngle(c.yaw));
}

// At yaw 270 the car faces -x and at 180 it faces -z, yet +1 must carry it towards +x and +z, so
// the sign is turned round there. At 179.9 it is not: the same +1 ends near z = -15 instead of
// +15, which pins down where the correction begins.
INSTANTIATE_TEST_SUITE_P(
    Car, LaneMove,
    ::testing::Values(MoveCase{90, +1, {15, 0, 0}},   // along the forward axis
                      MoveCase{270, +1, {15, 0, 0}},  // towards the backward axis
                      MoveCase{270, -1, {-15, 0, 0}}, MoveCase{0, -1, {0, 0, -15}},
                      MoveCase{180, +1, {0, 0, 15}},
                      // 179.9 is not corrected: +1 follows the forward axis.
                      MoveCase{179.9f,
                               +1,
                               {15 * std::sin(179.9f * el::kDegToRad), 0,
                                15 * std::cos(179.9f * el::kDegToRad)}}));

using CarCrash = Lot;

// The noses start 4.4 units apart (8 less twice 1.8) and close at 20 units per second, so they
// meet after about 0.22 s.
TEST_F(CarCrash, TwoMovingCarsBothReportACarCrash) {
    level.cars = {MakeCar("left", {-4, 0, 0}, 90), MakeCar("right", {4, 0, 0}, 90)};
    Build();
    Reports left, right;
    left.Listen(CarNamed("left"));
    right.Listen(CarNamed("right"));
    CarNamed("left").Move(+1);
    CarNamed("right").Move(-1);
    Seconds(0.5);
    EXPECT_EQ(left.car, 1);
    EXPECT_EQ(right.car, 1);
    EXPECT_EQ(left.obstacle + right.obstacle, 0);
}

TEST_F(CarCrash, AParkedCarThatIsHitStaysAndReportsNothing) {
    level.cars = {MakeCar("mover", {-4, 0, 0}, 90), MakeCar("parked", {4, 0, 0}, 90)};
    Build();
    Reports mover, parked;
    mover.Listen(CarNamed("mover"));
    parked.Listen(CarNamed("parked"));
    CarNamed("mover").Move(+1);
    Seconds(1);
    EXPECT_EQ(mover.car, 1);
    EXPECT_EQ(parked.car + parked.obstacle, 0);
    ExpectNear(CarNamed("parked").transform().position(), {4, 0.6f, 0});
    EXPECT_GE(CarNamed("mover").crashFx->playCount(), 1);
}

// No move is made: the nose and the wall's face share x = 1.8, and touching with no overlap
// already counts. Unlike a parked car hit by another car, this one does report.
TEST_F(CarCrash, AParkedCarTouchingAWallReportsAnObstacle) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    level.walls = {MakeBox({2.0f, 0, 0}, {0.4f, 1.2f, 4})};  // its face at x = 1.8, the car's nose
    Build();
    Reports reports;
    reports.Listen(CarNamed("car"));
    Seconds(0.1);
    EXPECT_EQ(reports.obstacle, 1);
    EXPECT_EQ(reports.car, 0);
}

TEST_F(CarCrash, ACrashVibratesOnlyWhileTheSwitchIsOn) {
    auto owned = std::make_unique<RecordingVibrator>();
    // Taken before ownership passes to the scoped install below, which keeps the recorder alive to
    // the end of the test.
    RecordingVibrator& vibrator = *owned;
    el::ScopedInstall<el::Vibrator> recording(std::move(owned));
    auto& sound = engine.scene().CreateObject("sound").AddComponent<SoundController>();
    level.cars = {MakeCar("on", {0, 0, 0}, 90), MakeCar("off", {0, 0, 6}, 90)};
    level.walls = {MakeBox({2.0f, 0, 0}, {0.4f, 1.2f, 2}), MakeBox({4.0f, 0, 6}, {0.4f, 1.2f, 2})};
    Build();
    Seconds(0.1);  // "on" touches its wall at once
    EXPECT_EQ(vibrator.requests, std::vector<std::int64_t>{30});
    // Must come after "on" has crashed and before "off" does. The second car has 2 units to go, so
    // it hits its wall about 0.2 s into the next wait, and the request count must stay at 1.
    sound._vibrationEnable = false;
    CarNamed("off").Move(+1);
    Seconds(0.5);
    EXPECT_EQ(vibrator.requests.size(), 1u);
}

// The back-off is 0.45 units, limited by where the move began. "far" has travelled about 3.2 units
// and gets the full distance; "near" has travelled about 0.2, so a full back-off would leave it
// near x = -0.25, and it stops at 0 instead.
TEST_F(CarCrash, BacksOffFromTheCrashButNeverPastItsStart) {
    level.cars = {MakeCar("far", {0, 0, 0}, 90), MakeCar("near", {0, 0, 5}, 90)};
    level.walls = {MakeBox({5.2f, 0, 0}, {0.4f, 1.2f, 3}),   // 3.2 units ahead of the nose
                   MakeBox({2.2f, 0, 5}, {0.4f, 1.2f, 3})};  // 0.2 units ahead
    Build();
    Car& far = CarNamed("far");
    Car& near = CarNamed("near");
    Vec3 crashedAt;
    // Noted inside the handler because the back-off has already moved the car by the time the wait
    // ends.
    far.OnCrash.Subscribe([&](CrashType) { crashedAt = far.transform().position(); });
    far.Move(+1);
    near.Move(+1);
    Seconds(1);
    ASSERT_GT(crashedAt.x, 2.9f);
    EXPECT_FALSE(far.isMoving);
    ExpectNear(far.transform().position(), crashedAt - Vec3{0.45f, 0, 0});
    ExpectNear(near.transform().position(), {0, 0.6f, 5});  // back at lastPosition
}

TEST_F(CarCrash, ANewMoveDuringTheWaitIsOverriddenByTheBackOff) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    level.walls = {MakeBox({5.2f, 0, 0}, {0.4f, 1.2f, 3})};
    Build();
    Car& car = CarNamed("car");
    // Limits the swipe back to the first crash report, so a later one cannot start another move.
    bool swipedBack = false;
    car.OnCrash.Subscribe([&](CrashType) {
        EXPECT_FALSE(car.isMoving || car.isDriving) << "pickable again during the wait";
        if (!swipedBack)
            car.Move(-1);
        swipedBack = true;
    });
    car.Move(+1);
    Seconds(2);
    ASSERT_TRUE(swipedBack);
    EXPECT_FALSE(car.isMoving);
    // Left to finish, the move back from about x = 3.2 would end near -11.8.
    EXPECT_GT(car.transform().position().x, -1.0f) << "the 15-unit move back was cut short";
}

TEST_F(CarCrash, ALaneCarBouncesOffADrivingCarAndRetriesAtNoCost) {
    level.cars = {MakeCar("lane", {0, 0, 0}, 90), MakeCar("road", {6, 0, 0}, 0)};
    Build();
    Car& lane = CarNamed("lane");
    Car& road = CarNamed("road");
    // Puts the standing car by hand into the state a car has on the road, driving and with its
    // collider a trigger, so that the lane car meets it at a known place.
    road.isDriving = true;
    road.myBoxCollider->SetTrigger(true);
    Reports reports;
    reports.Listen(lane);
    lane.Move(+1);
    Vec3 contact;
    // Stops on the frame in which the lane car gives up its move, which is the contact; 120 frames
    // is the limit if it never comes.
    for (int i = 0; i < 120 && lane.isMoving; ++i)
        Frames(1);
    contact = lane.transform().position();
    ASSERT_FALSE(lane.isMoving);
    EXPECT_EQ(lane.crashFx->playCount(), 1);
    Seconds(0.45);
    EXPECT_FALSE(lane.isMoving) << "backed off and parked";
    Vec3 backedOff = lane.transform().position();
    ExpectNear(backedOff, contact - Vec3{0.45f, 0, 0});
    Seconds(0.06);  // 0.5 s after the contact the same swipe is tried again
    EXPECT_TRUE(lane.isMoving);
    // The retry starts from the backed-off place, so that becomes the new limit for a later
    // back-off.
    ExpectNear(lane.lastPosition, backedOff);
    EXPECT_EQ(lane.movementDirection, 1);
    // Neither kind of crash is reported, and it is a reported car crash that takes a life.
    EXPECT_EQ(reports.car + reports.obstacle, 0);
}

using Drive = Lot;

TEST_F(Drive, EnteringTheRoadDrivesTheRestOfThePathAndOnOutOfThePicture) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    level.path = {MakeBox({8, 0, 0}, {4, 1.2f, 4}), MakeBox({8, 0, 10}, {4, 1.2f, 4}),
                  MakeBox({-4, 0, 10}, {4, 1.2f, 4})};
    level.finish = MakeBox({0, 0, 10}, {1, 1.2f, 4});
    Build();
    Car& car = CarNamed("car");
    Reports reports;
    reports.Listen(car);
    car.Move(+1);
    Seconds(0.8);
    EXPECT_TRUE(car.isDriving);
    EXPECT_FALSE(car.isMoving);
    EXPECT_TRUE(car.myBoxCollider->isTrigger());
    Seconds(3);
    // The car came in at the first of three waypoints, so all three are its path. Passing through
    // the other two volumes must not cut the list down again.
    EXPECT_EQ(car.myPath.size(), 3u) << "later waypoints left the path alone";
    EXPECT_NEAR(car.transform().eulerAngles().y, 270, 0.01f) << "turned to face the last leg";
    // Past the last waypoint, on along the last leg, instead of stopping in the picture.
    EXPECT_LT(car.transform().position().x, -4);
    Seconds(3);
    // The last waypoint is at x = -4, and the car runs 40 units beyond it.
    ExpectNear(car.transform().position(), {-44, 0.6f, 10});
    EXPECT_EQ(reports.reached, 1);
}

TEST_F(Drive, TheLastWaypointIsDrivenToWithoutTurning) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    // The lane meets the second waypoint first, so the path holds that one alone and the earlier
    // one is never visited. It lies 1 unit off the lane, which would show up as a changed yaw if
    // the car turned to face it.
    level.path = {MakeBox({-8, 0, 20}, {4, 1.2f, 4}), MakeBox({8, 0, 1}, {4, 1.2f, 4})};
    Build();
    Car& car = CarNamed("car");
    car.Move(+1);
    Seconds(5);
    ASSERT_TRUE(car.isDriving);
    EXPECT_EQ(car.myPath.size(), 1u);
    EXPECT_EQ(car.transform().eulerAngles().y, 90.0f);
    // And on, the way it came, out of the picture.
    EXPECT_NEAR(el::Distance(car.transform().position(), {8, 0.6f, 1}), 40, 0.01f);
    // The distance alone would also fit a car that had gone back; this shows it went onward, a
    // little short of 8 + 40 because the leg slants.
    EXPECT_GT(car.transform().position().x, 45);
}

TEST_F(Drive, AWaypointAtNoDistanceIsPassedAtOnceAndTwoExitsReportTwice) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    // The first two waypoints share a centre, so the leg between them has no length and gives no
    // direction to drive or face.
    level.path = {MakeBox({8, 0, 0}, {4, 1.2f, 4}), MakeBox({8, 0, 0}, {1, 1.2f, 1}),
                  MakeBox({8, 0, 12}, {4, 1.2f, 4})};
    level.finish = MakeBox({8, 0, 5}, {4, 1.2f, 1});
    Build();
    // A second exit volume on the same road.
    el::GameObject& exit = engine.scene().CreateObject("exit-2");
    // The level entry holds a single finish, so the second exit is put together here, with a
    // trigger volume as wide as the road.
    exit.SetTag("Finish");
    exit.transform().SetPosition({8, 0.6f, 8});
    auto& volume = exit.AddComponent<el::BoxCollider>();
    volume.isStatic = true;
    volume.size = {4, 1.2f, 1};
    volume.SetTrigger(true);
    Car& car = CarNamed("car");
    Reports reports;
    reports.Listen(car);
    car.Move(+1);
    Seconds(5.5);
    // 12 for the last waypoint plus the 40 units run beyond it.
    ExpectNear(car.transform().position(), {8, 0.6f, 52});
    EXPECT_EQ(reports.reached, 2);
}

}  // namespace
}  // namespace exitlane::testing
