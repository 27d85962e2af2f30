#pragma once
// The desktop face's frame loop: events, the engine's frame, drawing and the swap, at the frame
// rate the game asks for (at most 60 a second) while anything moves; while nothing does, it
// sleeps in the event wait until input or the engine's next due timer
// (Engine::SecondsUntilNextFrame).
//
// Two environment variables help tests and measurements of `exitlane play`:
//   EXITLANE_SCREENSHOT=FILE   on SIGUSR1 the next frame drawn is also written to FILE (as PNG,
//                              through FILE.tmp, so a reader never sees half a file).
//   EXITLANE_BENCH_FRAMES=N    after N frames the game quits and prints one line of frame
//                              figures as JSON on standard output; EXITLANE_BENCH_UNCAPPED=1
//                              also lifts vsync and the frame-rate cap, to show the headroom.

#include "engine/engine.h"
#include "sdl/game_window.h"

namespace el::desktop {

/// With EXITLANE_SCREENSHOT set, starts listening for SIGUSR1; called at start-up, so that a
/// request that comes before the first frame waits for it.
void ListenForScreenshotRequests();

/// Plays `engine` in the open `game` window until the window is closed or the game quits (or
/// the benchmark's frames are done).
void RunFrameLoop(Engine& engine, sdl::GameWindow& game);

}  // namespace el::desktop
