/*
 * Gathers frame times in milliseconds as the loop runs and reduces them to one JSON line at the
 * end, so sorting and summing never weigh on a measured frame.
 */
#include "desktop/bench_recorder.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace el::desktop {

namespace {

// Takes its own copy to sort, leaving the recorded order alone.
double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // For 200 values, p = 0.99 picks index 198; p = 1.0 gives 200, clamped to 199, the maximum.
    return values[std::min(values.size() - 1,
                           static_cast<size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace

void BenchRecorder::Record(double intervalSeconds, double workSeconds, bool first) {
    if (first) {
        // Wall-clock time, which other processes can compare with their own.
        _firstFrameEpochMs = std::chrono::duration<double, std::milli>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        return;
    }
    _intervals.push_back(intervalSeconds * 1000);
    _work.push_back(workSeconds * 1000);
}

void BenchRecorder::Print(render::PixelSize size, bool vsync, bool capped, int cars) const {
    // Mean rate: 120 intervals totalling 2000 ms give 60 fps; a zero total prints 0 instead of
    // dividing.
    double total = 0;
    for (double i : _intervals)
        total += i;
    rusage usage{};
    // Linux reports ru_maxrss in kilobytes, hence the division by 1024.
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "{\"frames\": %zu, \"width\": %d, \"height\": %d, \"cars\": %d, \"vsync\": %s, "
        "\"capped\": %s, \"fps\": %.1f, \"interval_p50_ms\": %.2f, \"interval_p99_ms\": %.2f, "
        "\"work_p50_ms\": %.2f, \"work_p99_ms\": %.2f, \"work_max_ms\": %.2f, "
        "\"first_frame_epoch_ms\": %.1f, \"peak_rss_mb\": %.1f}\n",
        _intervals.size(), size.width, size.height, cars, vsync ? "true" : "false",
        capped ? "true" : "false", total > 0 ? 1000.0 * _intervals.size() / total : 0.0,
        Percentile(_intervals, 0.5), Percentile(_intervals, 0.99), Percentile(_work, 0.5),
        Percentile(_work, 0.99), Percentile(_work, 1.0), _firstFrameEpochMs,
        static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
}

}  // namespace el::desktop
