// The swipe input: picking a parked car on press and moving it by a drag along its axis.

#include <gtest/gtest.h>

#include <string>

#include "lot_fixture.h"

namespace exitlane::testing {
namespace {

using el::Vec2;

// Plays presses, drags and releases to the input manager and checks which car gets picked and
// which way it then sets off. A test fills `level.cars`, calls BuildWithInput and only then
// touches the screen, because `input` is null until the build and Enough reads its settings.
// Press, Drag and Release each queue one event and run one frame, so the effect can be checked
// straight after the call.
class Swipe : public Lot {
protected:
    InputManager* input = nullptr;

    void BuildWithInput() {
        Build();
        input = engine.scene().FindObjectOfType<InputManager>();
    }

    // Projects the position the car has right now, so for a moving car the point must be asked for
    // just before the press.
    Vec2 ScreenOf(const Car& car) {
        return el::Camera::main(engine.scene())->WorldToScreenPoint(car.transform().position());
    }
    void Press(Vec2 p) {
        engine.input().QueuePress(p);
        Frames(1);
    }
    // Takes an absolute screen position, not an offset, which is why callers add the drag to their
    // starting point.
    void Drag(Vec2 p) {
        engine.input().QueueMove(p);
        Frames(1);
    }
    void Release() {
        engine.input().QueueRelease();
        Frames(1);
    }
    /// Minimum drag in pixels on a 1080-pixel-wide screen, with a margin.
    float Enough() const { return input->minDistance / input->smoothness * 1080 + 2; }
};

TEST_F(Swipe, APressPicksOnlyAParkedCar) {
    level.cars = {MakeCar("parked", {-4, 0, 0}, 90), MakeCar("moving", {4, 0, -6}, 90),
                  MakeCar("driving", {0, 0, 6}, 0)};
    BuildWithInput();
    Car& moving = CarNamed("moving");
    moving.Move(+1);
    CarNamed("driving").isDriving = true;

    Press(ScreenOf(moving));
    // The two refusals come before the parked car because a press that picks nothing leaves an
    // earlier pick in place, which would make this check fail.
    EXPECT_FALSE(input->currentCar);
    Release();
    Press(ScreenOf(CarNamed("driving")));
    EXPECT_FALSE(input->currentCar);
    Release();
    Press(ScreenOf(CarNamed("parked")));
    EXPECT_EQ(input->currentCar.Get(), &CarNamed("parked"));
}

// A tap is a press and its release in one frame (a phone's tap, a touchpad's, a fast click); then
// a drag that starts on empty ground must move nothing.
struct TapCase {
    const char* name;
    bool releaseWithThePress;  // else the release comes a frame later
    bool pressAgainAfter;      // a second press on the car in the tap's frame, still held
};

class Tap : public Swipe, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Tap, LeavesNoPickForALaterDrag) {
    const TapCase& c = GetParam();
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    BuildWithInput();
    Car& car = CarNamed("car");
    engine.input().QueuePress(ScreenOf(car));
    if (c.releaseWithThePress) {
        engine.input().QueueRelease();
        if (c.pressAgainAfter)
            engine.input().QueuePress(ScreenOf(car));
    }
    Frames(1);
    if (!c.releaseWithThePress)
        Release();
    if (c.pressAgainAfter) {
        EXPECT_EQ(input->currentCar.Get(), &car) << "the second press is still held";
        Release();
    }
    EXPECT_FALSE(input->currentCar);

    Frames(31);
    Vec2 empty{100, 100};
    Press(empty);
    Drag(empty + Vec2{Enough(), 0});
    Release();
    EXPECT_FALSE(car.isMoving);
    EXPECT_FALSE(input->currentCar);
}

INSTANTIATE_TEST_SUITE_P(Swipe, Tap,
                         ::testing::Values(TapCase{"InOneFrame", true, false},
                                           TapCase{"OverTwoFrames", false, false},
                                           TapCase{"ThenPressedAgain", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Swipe, APressOnNothingDropsAPickWhoseReleaseWasNeverSeen) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    BuildWithInput();
    Car& car = CarNamed("car");
    // Picked in play, released while play was off: the release is not evaluated.
    Press(ScreenOf(car));
    GameManager::Instance()->isGameStarted = false;
    Release();
    GameManager::Instance()->isGameStarted = true;
    ASSERT_EQ(input->currentCar.Get(), &car);

    Vec2 empty{100, 100};
    Press(empty);
    EXPECT_FALSE(input->currentCar);
    Drag(empty + Vec2{Enough(), 0});
    EXPECT_FALSE(car.isMoving);
}

TEST_F(Swipe, ADragAcrossTheAxisWaitsForOneAlongIt) {
    level.cars = {MakeCar("car", {0, 0, 0}, 0)};  // vertical
    BuildWithInput();
    Car& car = CarNamed("car");
    Vec2 start = ScreenOf(car);
    Press(start);
    Drag(start + Vec2{Enough(), 0});
    EXPECT_FALSE(car.isMoving);
    EXPECT_EQ(input->moveType, MoveTypes::Horizontal);
    EXPECT_EQ(input->currentCar.Get(), &car);
    // The pointer goes from (E, 0) to (E, -E) relative to the start, so this step is purely
    // downward, and down means -1 for a vertical car.
    Drag(start + Vec2{Enough(), -Enough()});
    EXPECT_TRUE(car.isMoving);
    EXPECT_EQ(car.movementDirection, -1);
}

struct BothAxesCase {
    float yaw;
    Vec2 drag;  // in multiples of the threshold
    int expectedDirection;
};

class BothAxes : public Swipe, public ::testing::WithParamInterface<BothAxesCase> {};

TEST_P(BothAxes, TheCarsOwnAxisDecides) {
    const BothAxesCase& c = GetParam();
    level.cars = {MakeCar("car", {0, 0, 0}, c.yaw)};
    BuildWithInput();
    Car& car = CarNamed("car");
    Vec2 start = ScreenOf(car);
    Press(start);
    // Both components pass the threshold by the same amount in a single move, so neither the size
    // nor the order of the movement can settle the axis.
    Drag(start + c.drag * Enough());
    EXPECT_TRUE(car.isMoving);
    EXPECT_EQ(car.lastDirection, c.expectedDirection);
}

// The same drag {1, -1} gives +1 at yaw 90, read from its x, and -1 at yaw 0, read from its y.
INSTANTIATE_TEST_SUITE_P(Swipe, BothAxes,
                         ::testing::Values(BothAxesCase{90, {1, -1}, +1},
                                           BothAxesCase{90, {-1, 1}, -1},
                                           BothAxesCase{0, {1, -1}, -1},
                                           BothAxesCase{0, {-1, 1}, +1}));

TEST_F(Swipe, VerticalDragsAreMeasuredAgainstTheScreenWidth) {
    level.cars = {MakeCar("car", {0, 0, 0}, 0)};
    BuildWithInput();
    Car& car = CarNamed("car");
    Vec2 start = ScreenOf(car);
    Press(start);
    // Enough for the width (1080) but far from enough if the height (1920) were used.
    Drag(start + Vec2{0, Enough()});
    EXPECT_TRUE(car.isMoving);
}

TEST_F(Swipe, NothingCountsOutsidePlay) {
    level.cars = {MakeCar("car", {0, 0, 0}, 90)};
    BuildWithInput();
    // Must follow the build, which ends by starting play; no frame has run with play on by this
    // point, so `myCamera` is still null at the end.
    GameManager::Instance()->isGameStarted = false;
    Car& car = CarNamed("car");
    Press(ScreenOf(car));
    Drag(ScreenOf(car) + Vec2{Enough(), 0});
    EXPECT_FALSE(car.isMoving);
    EXPECT_FALSE(input->currentCar);
    EXPECT_EQ(input->myCamera, nullptr);
}

}  // namespace
}  // namespace exitlane::testing
