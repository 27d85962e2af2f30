// The car manager: exits counted to a win, crashes into cars turned into lives, cars removed.

#include "play/car_manager.h"
#include "flow/flow_fixture.h"
#include "platform/log.h"

namespace exitlane::testing {
namespace {

// Checks the tally of exits, the lives and the clearing of cars without driving anything.
// BuildCars installs a level, lets it run three frames and presses start. The first and third
// tests then raise OnReached or OnCrash on the cars by hand, and the outcome is read from the pass
// events, the log, the lives or the car list.
class Referee : public FlowTest {
protected:
    /// A level of `count` cars in a row, nothing in their way.
    void BuildCars(int count) {
        // TwoCars supplies the rest of the level; its cars are dropped first, so a count of 0
        // gives a lot with none.
        LevelFile level = TwoCars();
        level.cars.clear();
        for (int i = 0; i < count; ++i)
            level.cars.push_back(MakeCar("car-" + std::to_string(i), {4.0f * i, 0, 0}, 0));
        GameContent content;
        content.levels = {std::make_shared<const LevelFile>(level)};
        InstallGameScene(engine.scene(), std::move(content));
        Frames(3);
        game().StartButton();
    }
    CarManager& manager() { return *engine.scene().FindObjectOfType<CarManager>(); }
};

TEST_F(Referee, TheLastExitWinsAndEveryExitIsLogged) {
    BuildCars(3);
    LevelEvents events;
    el::log::Capture log;
    std::vector<Car*> all = cars();
    all[0]->OnReached.Raise();
    all[1]->OnReached.Raise();
    Seconds(2);
    EXPECT_TRUE(game().isGameStarted) << "two of three is no win";
    all[2]->OnReached.Raise();
    // The tally counts reports, not different cars, so this repeat still logs 4 of 3.
    all[2]->OnReached.Raise();  // beyond the count: no second win
    Seconds(2);
    EXPECT_EQ(events.passes.size(), 1u);
    for (const char* line : {"completedCar=1, carCount = 3", "completedCar=2, carCount = 3",
                             "completedCar=3, carCount = 3", "completedCar=4, carCount = 3"})
        EXPECT_EQ(log.Count(line), 1) << line;
}

TEST_F(Referee, ALevelWithoutCarsIsNeverWon) {
    BuildCars(0);
    LevelEvents events;
    // With no car to raise OnReached, the manager is called directly.
    manager().OnCarReached();
    Seconds(2);
    EXPECT_TRUE(events.passes.empty());
}

TEST_F(Referee, OnlyCrashesIntoCarsCostALife) {
    BuildCars(2);
    Car* car = cars().front();
    car->OnCrash.Raise(CrashType::Obstacle);
    EXPECT_EQ(game().AmountOfLife(), 3);
    car->OnCrash.Raise(CrashType::Car);
    EXPECT_EQ(game().AmountOfLife(), 2);
    EXPECT_EQ(Text("LifeCount"), "2");
}

TEST_F(Referee, DestroyCarsRemovesThemAndForgetsTheGoneOnes) {
    BuildCars(3);
    std::vector<Car*> all = cars();
    engine.scene().Destroy(all[1]->gameObject());
    Frames(1);
    // One listed car is already gone here. The list must be empty at once, the scene a frame
    // later.
    manager().DestroyCars();
    EXPECT_TRUE(manager().carObjects.empty());
    Frames(1);
    EXPECT_TRUE(cars().empty());
    EXPECT_EQ(manager().completedCar, 0);
}

}  // namespace
}  // namespace exitlane::testing
