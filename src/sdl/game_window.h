#pragma once

#include <expected>
#include <memory>
#include <string>

#include "render/renderer.h"
#include "render/ui_renderer.h"
#include "sdl/window.h"

namespace el {
class Scene;
}

namespace el::sdl {

/// The window and what draws into it: the 3D view and the interface over it. The drawing is
/// declared after the window, so it goes before the window and its GL context.
struct GameWindow {
    std::unique_ptr<Window> window;
    render::SceneRenderer renderer;
    render::UiRenderer ui;

    /// Opens the window; the error says what failed.
    std::expected<void, std::string> Open(const Window::Options& options);
    /// Readies the drawing in the open window: its GL programs and fonts; the error says what
    /// failed.
    std::expected<void, std::string> ReadyDrawing();
    /// The 3D view, then the interface over it, into the framebuffer bound.
    void Draw(const Scene& scene, render::PixelSize size);
};

}  // namespace el::sdl
