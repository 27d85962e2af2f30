#pragma once
// The canvas's drawing buffer, kept at the size the page shows it at.

namespace el::sdl {
class Window;
}

namespace el::web {

/// Sets the canvas's buffer to its CSS size times the device pixel ratio, which the page holds at
/// 2 at most (it lays the canvas over the whole window); true when that changed the size, on the
/// first call too.
bool FitCanvasToWindow(sdl::Window& window);

}  // namespace el::web
