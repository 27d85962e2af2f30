// One headless frame of the whole game scene (managers, menus, HUD) in play, on a lot whose cars
// are all travelling, for lots of 10 to 160 cars.
// Run: build/default/bench/frame_bench (or bench/run). For a count of instructions per frame:
//   valgrind --tool=callgrind --toggle-collect='*TravellingFrame*' build/default/bench/frame_bench
// and divide by the calls of TravellingFrame.

#include <benchmark/benchmark.h>

#include "content/game_scene.h"
#include "engine/engine.h"
#include "flow/game_manager.h"
#include "play/car.h"

namespace {

using namespace exitlane;

constexpr double kFrame = 1.0 / 60.0;

/// Cars in rows of ten lanes, 0.6 units apart, each row with room to travel back and forth.
LevelFile Lot(int cars) {
    LevelFile level;
    level.camera = CameraView{{0, 60, -30}, {0, 0, 0}, 50};
    level.groundSize = {200, 200};
    for (int i = 0; i < cars; ++i) {
        CarEntry car;
        car.name = "car-" + std::to_string(i + 1);
        float x = -30 + (i / 10) * 40.0f;
        float z = -12 + (i % 10) * 2.4f;
        car.box = {{x, 0.6f, z}, 90, {1.8f, 1.2f, 3.6f}};
        car.move = MoveTypes::Horizontal;
        level.cars.push_back(car);
    }
    level.path = {{{0, 0.6f, 90}, 0, {4, 1.2f, 4}}};
    level.finish = {{0, 0.6f, 95}, 0, {4, 1.2f, 1}};
    return level;
}

/// One frame with every car travelling: the parked ones are first sent back the other way.
[[gnu::noinline]] void TravellingFrame(el::Engine& engine, const std::vector<Car*>& cars,
                                       int& sense) {
    if (!cars.front()->isMoving) {
        sense = -sense;
        for (Car* car : cars)
            car->Move(sense);
    }
    engine.Frame(kFrame);
}

void Frame(benchmark::State& state) {
    el::Engine engine;
    engine.input().SetScreenSize(1080, 1920);
    InstallGameScene(
        engine.scene(),
        {{std::make_shared<const LevelFile>(Lot(static_cast<int>(state.range(0))))}, {}});
    for (int i = 0; i < 2; ++i)  // the game manager builds the level on its first frames
        engine.Frame(kFrame);
    GameManager::Instance()->StartButton();
    for (int i = 0; i < 60; ++i)  // the menus' opening tweens run out
        engine.Frame(kFrame);
    std::vector<Car*> cars = engine.scene().FindObjectsOfType<Car>();
    int sense = 1;
    for (auto _ : state)
        TravellingFrame(engine, cars, sense);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(Frame)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
