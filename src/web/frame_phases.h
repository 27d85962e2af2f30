#pragma once
// The browser frame's time by phase, for the page's state probe.

#include <array>
#include <cstddef>

#include <nlohmann/json.hpp>

namespace el::web {

/// The times of the last frames the page drew, by phase, to tell where a slow frame goes: the
/// game's code (the engine's frame without its drawing), the drawing's GL calls, the rasterisation
/// (measured only while asked for: a glFinish after the drawing waits for the GPU's side, which
/// otherwise works beside the next frame) and the whole frame callback.
class FramePhases {
public:
    /// One drawn frame's phases, in seconds.
    struct Frame {
        double game = 0;
        double gl = 0;
        double raster = 0;
        double work = 0;
    };

    /// Keeps `frame`, dropping the oldest of the last kKept.
    void Add(const Frame& frame);
    /// The frames drawn so far, and each phase's mean and 99th percentile in milliseconds over
    /// the frames kept: {"drawn": N, "gameMs": [mean, p99], "glMs": ..., "rasterMs": ...,
    /// "workMs": ...}.
    nlohmann::ordered_json Summary() const;

    /// Frames kept: five seconds at 60 a second.
    static constexpr std::size_t kKept = 300;

private:
    std::array<Frame, kKept> _frames{};
    std::size_t _drawn = 0;
};

}  // namespace el::web
