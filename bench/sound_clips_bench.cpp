// Start-up synthesis of the game's clips: the goal is under 50 ms for all of them together.

#include <benchmark/benchmark.h>

#include "audio/sound_clips.h"

namespace {

void BM_SynthesizeAllClips(benchmark::State& state) {
    for (auto _ : state) {
        exitlane::SoundClips clips = exitlane::SoundClips::Synthesize();
        benchmark::DoNotOptimize(clips.music.samples.data());
    }
    state.SetLabel("goal: under 50 ms");
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
