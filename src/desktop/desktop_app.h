#pragma once
// The desktop face's entry points: playing in a window, and rendering one frame to a PNG file.
//
// Two environment variables help tests and measurements of `exitlane play`:
//   EXITLANE_SCREENSHOT=FILE   on SIGUSR1 the next frame drawn is also written to FILE (as PNG,
//                              through FILE.tmp, so a reader never sees half a file).
//   EXITLANE_BENCH_FRAMES=N    after N frames the game quits and prints one line of frame
//                              figures as JSON on standard output; EXITLANE_BENCH_UNCAPPED=1
//                              also lifts vsync and the frame-rate cap, to show the headroom.

#include <string>

namespace exitlane::desktop {

struct PlayOptions {
    std::string dataDir, configFile, levelFile, catalogue;
    bool fullscreen = false;
    int width = 540, height = 960;
};

/// Opens the window and plays until it is closed or the game quits. Answers the process exit
/// code: 0, or 1 when the game cannot start (no display, a bad level).
int RunPlay(const PlayOptions& options);

struct ScreenshotOptions {
    std::string levelFile, catalogue, out, afterScript, dataDir;
    int width = 540, height = 960;
};

/// Builds the game, runs the scenario script when one is given (as `exitlane sim` would), then
/// draws one frame of `width` x `height` pixels into the PNG file `out`. Answers 0, 1 when the
/// game or the picture cannot be made, 2 after a script error.
int RunScreenshot(const ScreenshotOptions& options);

}  // namespace exitlane::desktop
