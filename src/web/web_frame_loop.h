#pragma once
// The browser's frame loop: the page calls us once per display frame.

namespace el {
class Engine;
}

namespace el::sdl {
struct GameWindow;
}

namespace el::web {

/// Hands the frames to the browser: every animation frame polls the window's events, keeps the
/// canvas at the window's size times the device pixel ratio, steps the engine by the time that
/// passed and lets the store's changes reach IndexedDB; the game's request to quit has the page
/// leave it. A hidden tab pauses the game, as a minimised window does. Never returns: the page
/// owns the loop, and `engine` and `game` must live for the rest of the page.
[[noreturn]] void RunBrowserFrameLoop(Engine& engine, sdl::GameWindow& game);

}  // namespace el::web
