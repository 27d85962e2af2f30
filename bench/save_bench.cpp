// The three saves of a won level (the record, the level advance, the coin award) through the
// preference store, against writing the same three texts the plain way: write to a temporary
// file, fsync it, rename it over the old one. Both run in the same folder in the same run; the
// program ends with the ratio of their medians and 99th percentiles.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "persistence/data_manager.h"
#include "platform/clock.h"
#include "platform/prefs.h"

namespace {

using namespace exitlane;
using Clock = std::chrono::steady_clock;

std::filesystem::path& BenchFolder() {
    static std::filesystem::path folder;
    return folder;
}

// A player who has won levels 1..25 and opened two challenges, with 2600 coins.
void MakeSeasonedPlayer() {
    DataManager::Reset();
    UserSessionModel& session = DataManager::Session();
    for (int level = 1; level <= 25; ++level)
        session.LevelCompleteds.push_back({level, 3, 100, true});
    for (int challenge = 1; challenge <= 2; ++challenge) {
        LevelChallengeInfo info;
        info.LevelHumanNumber = challenge;
        info.CountStars = 3;
        info.CoinReward = 100;
        info.IsAvailableForPurchase = true;
        info.IsPurchased = challenge == 1;
        session.LevelChallenges.push_back(info);
    }
    session.UserCoins = 2600;
    session.SetLevel(26, 25, false);
}

// Applies the three changes of winning level 26, calling `save` after each; then undoes them,
// so every iteration saves documents of the same size.
template <class Save>
void WinLevel(Save save) {
    UserSessionModel& session = DataManager::Session();
    session.LevelCompleteds.push_back({26, 3, 100, true});
    save();
    session.SetLevel(27, 26, false);
    save();
    session.UserCoins += 100;
    save();
    session.LevelCompleteds.pop_back();
    session.SetLevel(26, 25, false);
    session.UserCoins -= 100;
}

void WriteFileDurably(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
        std::perror("plain write");
        std::exit(1);
    }
}

void PreferenceStoreSaves(benchmark::State& state) {
    MakeSeasonedPlayer();
    for (auto _ : state) {
        auto start = Clock::now();
        WinLevel([] { DataManager::SaveData(); });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void PlainFileSaves(benchmark::State& state) {
    MakeSeasonedPlayer();
    std::filesystem::path file = BenchFolder() / "save.json";
    std::string texts[3];
    for (auto _ : state) {
        // The texts are made as a save makes them, outside the timing: only the writing counts.
        int n = 0;
        WinLevel([&] {
            DataManager::Session().LastSaveDate = CurrentSaveDate();
            texts[n++] = WriteSaveDocument(DataManager::Session());
        });
        auto start = Clock::now();
        for (const auto& text : texts)
            WriteFileDurably(file, text);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

double Percentile99(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * sorted.size()))];
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Iterations(1)
        ->Repetitions(1000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("p99", Percentile99)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(PreferenceStoreSaves)->Apply(Configure);
BENCHMARK(PlainFileSaves)->Apply(Configure);

// Prints what the console reporter prints and keeps the median and p99 of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                _times[run.run_name.function_name][run.aggregate_name] = run.GetAdjustedRealTime();
            }
        }
    }

    void PrintRatios() const {
        auto store = _times.find("PreferenceStoreSaves");
        auto plain = _times.find("PlainFileSaves");
        if (store == _times.end() || plain == _times.end())
            return;
        for (const char* statistic : {"median", "p99"}) {
            double a = store->second.at(statistic), b = plain->second.at(statistic);
            std::printf(
                "%-6s three saves: preference store %.1f us, plain write+fsync+rename "
                "%.1f us, ratio %.2f\n",
                statistic, a, b, a / b);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> _times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "exitlane-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    BenchFolder() = pattern;
    el::InstallClock(
        std::make_unique<el::ManualClock>(*el::TicksFromCivil({2024, 3, 5, 13, 5, 9})));
    if (!el::OpenPreferenceStore(BenchFolder()))
        return 1;
    std::printf("folder: %s\n", BenchFolder().c_str());

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();

    el::InstallPrefs(nullptr);
    std::filesystem::remove_all(BenchFolder());
    benchmark::Shutdown();
    return 0;
}
