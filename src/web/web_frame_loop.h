#pragma once
// The browser's frame loop: the page calls us once per display frame.

namespace el {
class Engine;
}

namespace el::sdl {
struct GameWindow;
}

namespace el::web {

class PageProbe;

/// Hands the frames to the browser: each animation frame the game asks for polls the window's
/// events, keeps the canvas at the window's size times the device pixel ratio, and, when
/// something moved or changed, steps the engine by the time that passed and draws; the store's
/// changes reach IndexedDB; the game's request to quit has the page leave it. While anything
/// moves the game asks for every animation frame; while nothing does it asks for none, and the
/// canvas keeps its picture, until the engine's next timer falls due or the player does something
/// (the game's time then catches up in its fixed steps). Never more than 60 frames a second; a
/// hidden tab pauses the game, as a minimised window does. Adds the frames' times by phase
/// ("frames"), the last drawn frame's draw calls and triangles, scene and interface apart
/// ("draws"), and the engine's memory ("memory") to `probe`. Returns at once: the page owns the
/// loop, and `engine`, `game` and `probe` must live for the rest of the page.
void RunBrowserFrameLoop(Engine& engine, sdl::GameWindow& game, PageProbe& probe);

/// Has the page play a frame at the next animation frame, as input does: for news that reaches
/// the game from the page's own scripts while it stands still.
void RequestFrame();

}  // namespace el::web
