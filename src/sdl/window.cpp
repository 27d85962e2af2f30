#include "sdl/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "render/app_icon.h"

namespace el::sdl {
namespace {

void SetIcon(SDL_Window* window) {
    render::Picture picture = render::DrawAppIcon(64);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

/// Why no window could be opened when SDL found no display: the displays it was pointed at, or
/// that it was pointed at none.
std::string NoDisplay() {
    std::vector<std::string> tried;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = SDL_getenv(variable); value && *value)
            tried.push_back(std::string(variable) + "=" + value);
    if (tried.empty())
        return "no display to open a window on (DISPLAY or WAYLAND_DISPLAY is not set)";
    std::string names = tried[0];
    if (tried.size() > 1)
        names += " or " + tried[1];
    return "no display to open a window on: " + names + " cannot be opened";
}

}  // namespace

std::expected<std::unique_ptr<Window>, std::string> Window::Open(const Options& options) {
    // A game in a window leaves the desktop's compositor alone.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL turns SIGINT and SIGTERM into a quit event, which only a window's event loop hears;
    // without one (drawing off screen) they keep their usual effect and stop the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.hidden ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::unexpected(std::string("cannot start the video system: ") + SDL_GetError());
    // Without a display SDL falls back to drawing off screen, which suits screenshots; a window
    // nobody can see is a failure, unless that driver was asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(NoDisplay());
    }
#ifdef __EMSCRIPTEN__
    // In the browser the context is WebGL 2, which SDL asks for as OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#ifndef __EMSCRIPTEN__
    // The page's canvas is not multisampled: at its two device pixels per CSS pixel the edges'
    // steps hardly show, and the browser would fill and read back four samples a pixel.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
#endif

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    auto create = [&] {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    };
    SDL_Window* window = create();
    if (!window) {
        // Some displays offer no multisampled visual; a plain one will do.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = create();
    }
    if (!window) {
        std::string error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(error);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::string error =
            std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::unexpected(error);
    }
    SDL_GL_MakeCurrent(window, context);
    SetIcon(window);
    bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    return std::unique_ptr<Window>(new Window(window, context, vsync));
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

render::PixelSize Window::drawableSize() const {
    render::PixelSize size;
    SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
    return size;
}

render::PixelSize Window::pointSize() const {
    render::PixelSize size;
    SDL_GetWindowSize(_window, &size.width, &size.height);
    return size;
}

unsigned Window::id() const {
    return SDL_GetWindowID(_window);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace el::sdl
