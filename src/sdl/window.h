#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context.

#include <expected>
#include <memory>
#include <string>

#include "render/picture.h"

struct SDL_Window;

namespace el::sdl {

/// Owns the SDL window and its GL context (and the SDL video subsystem while it lives). Sizes in
/// pixels are the drawable's, which on a high-DPI screen is larger than the window's size in
/// screen points.
class Window {
public:
    struct Options {
        std::string title = "Exit Lane";
        int width = 540, height = 960;  ///< in screen points
        bool fullscreen = false;
        /// For drawing off screen only; works without a display too. SIGINT and SIGTERM stop the
        /// program as they would without a window.
        bool hidden = false;
    };

    /// Opens the window and makes its context current; the error says why it could not.
    static std::expected<std::unique_ptr<Window>, std::string> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable's size in pixels.
    render::PixelSize drawableSize() const;
    /// The window's size in screen points (what mouse positions are given in).
    render::PixelSize pointSize() const;
    /// The swap waits for the display's refresh.
    bool vsync() const { return _vsync; }
    unsigned id() const;
    void Swap();

private:
    Window(SDL_Window* window, void* context, bool vsync)
        : _window(window), _context(context), _vsync(vsync) {}

    SDL_Window* _window;
    void* _context;  // SDL_GLContext
    bool _vsync;
};

}  // namespace el::sdl
