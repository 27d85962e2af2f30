// One headless frame of a lot whose cars are all travelling, for lots of 10 to 160 cars.
// Run: build/default/frame_bench (or bench/run).

#include <benchmark/benchmark.h>

#include "content/game_scene.h"
#include "engine/engine.h"
#include "play/car.h"

namespace {

using namespace exitlane;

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

void Frame(benchmark::State& state) {
    el::Engine engine;
    InstallGameScene(engine.scene(), {{Lot(static_cast<int>(state.range(0)))}, {}});
    for (int i = 0; i < 3; ++i)  // the game manager builds the level on its first frames
        engine.Frame(1.0 / 60.0);
    std::vector<Car*> cars = engine.scene().FindObjectsOfType<Car>();
    int sense = 1;
    for (auto _ : state) {
        // Keep every car travelling: send the parked ones back the other way.
        if (!cars.front()->isMoving) {
            sense = -sense;
            for (Car* car : cars)
                car->Move(sense);
        }
        engine.Frame(1.0 / 60.0);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(Frame)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
