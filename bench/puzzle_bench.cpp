// The solver on the shipped catalogue: each level on its own (goal: under 10 ms), and the whole
// catalogue, ordinary levels and challenges, in one go (goal: under 0.5 s). The level files are
// read once, outside the timing; what is timed is turning a level into its puzzle and solving
// it. The generator's largest lot is timed too.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "content/game_scene.h"
#include "levels/level_puzzle.h"
#include "puzzle/generator.h"
#include "puzzle/solver.h"

namespace {

using namespace exitlane;

std::vector<LevelFile>& Catalogue() {
    static std::vector<LevelFile> levels = [] {
        std::vector<LevelFile> all;
        auto content = LoadGameContent({});
        if (!content) {
            std::fprintf(stderr, "%s\n", content.error().c_str());
            return all;
        }
        for (const auto& list : {content->levels, content->challenges})
            for (const auto& level : list)
                all.push_back(*level);
        return all;
    }();
    return levels;
}

void Solve(benchmark::State& state, const LevelFile* level) {
    for (auto _ : state) {
        puzzle::Solution solution = puzzle::Solver(PuzzleOf(*level)).Solve();
        benchmark::DoNotOptimize(solution);
    }
    state.counters["cars"] = double(level->cars.size());
}

void SolveCatalogue(benchmark::State& state) {
    for (auto _ : state)
        for (const LevelFile& level : Catalogue()) {
            puzzle::Solution solution = puzzle::Solver(PuzzleOf(level)).Solve();
            benchmark::DoNotOptimize(solution);
        }
    state.counters["levels"] = double(Catalogue().size());
}
BENCHMARK(SolveCatalogue)->Unit(benchmark::kMillisecond);

void GenerateLargestLot(benchmark::State& state) {
    for (auto _ : state) {
        auto level = puzzle::Generate({.columns = 9,
                                       .rows = 9,
                                       .vehicles = 30,
                                       .trucks = 5,
                                       .walls = 8,
                                       .chain = 8,
                                       .blocked = 20,
                                       .seed = 1});
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(GenerateLargestLot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (const LevelFile& level : Catalogue())
        benchmark::RegisterBenchmark(
            ("Solve/" + std::filesystem::path(level.name).filename().string()).c_str(), Solve,
            &level)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
