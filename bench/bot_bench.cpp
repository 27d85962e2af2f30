// The bot playing ten levels of the game's own catalogue headless, from level 1 and from level
// 51, the whole game scene and its menus included; the counter times_real_time is game seconds
// played per second of wall time (goal: 1000 or more on one core).
// Run: taskset -c 2 build/default/bench/bot_bench (or bench/run bot_bench).

#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>

#include "content/game_scene.h"
#include "engine/engine.h"
#include "headless/scenario_runner.h"
#include "platform/clock.h"
#include "scenario/level_bot.h"
#include "scenario/scenario_commands.h"

namespace {

using namespace exitlane;

/// The levels one iteration plays, each until it is won.
constexpr int kLevels = 10;

/// The game as the bot command sets it up, on the session's first level.
struct Game {
    std::ostream silent{nullptr};
    el::Engine engine;
    el::ScenarioRunner runner{engine, silent};
    LevelBot bot{runner, 1, 0};
};

void Bot(benchmark::State& state) {
    el::InstallClock(std::make_unique<el::ManualClock>(0));
    std::unique_ptr<Game> game;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();
        game = std::make_unique<Game>();
        game->engine.input().SetScreenSize(1080, 1920);
        if (!BuildGameScene(game->engine.scene(), {})) {
            state.SkipWithError("the game's catalogue cannot be read");
            return;
        }
        AddGameScenarioCommands(game->runner);
        game->runner.Frames(3);
        game->bot.GoToLevel(static_cast<int>(state.range(0)));
        double start = game->bot.Now();
        state.ResumeTiming();
        for (int level = 0; level < kLevels; ++level)
            game->bot.MoveOn(game->bot.PlayLevel());
        state.PauseTiming();
        gameSeconds += game->bot.Now() - start;
        state.ResumeTiming();
    }
    state.counters["times_real_time"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(Bot)->Arg(1)->Arg(51)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
