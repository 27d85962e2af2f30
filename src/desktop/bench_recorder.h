#pragma once

#include <vector>

#include "sdl/window.h"

namespace el::desktop {

/// Frame figures for EXITLANE_BENCH_FRAMES: the time between frame starts and the time each
/// frame's own work took (events, the engine's frame, drawing and the swap), without the wait.
class BenchRecorder {
public:
    /// Records `frames` frames after the first; none when `frames` is 0.
    explicit BenchRecorder(int frames) : _frames(frames) {}

    bool active() const { return _frames > 0; }
    bool done() const { return active() && static_cast<int>(_work.size()) >= _frames; }
    /// The first frame only marks the moment it was drawn; the others are recorded.
    void Record(double intervalSeconds, double workSeconds, bool first);
    /// Prints the figures as one line of JSON on standard output.
    void Print(render::PixelSize size, bool vsync, bool capped, int cars) const;

private:
    int _frames;
    std::vector<double> _intervals, _work;
    double _firstFrameEpochMs = 0;
};

}  // namespace el::desktop
