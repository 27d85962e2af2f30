/*
 * Opens an SDL window with an OpenGL 3.3 core context and owns both until it is destroyed. Opening
 * goes in stages, video system, window, then context, and a failure undoes the earlier stages,
 * fills `error` and returns null. On success the context is current on the calling thread, so GL
 * calls can follow at once.
 */
#include "desktop/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace el::desktop {

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes while creating the window and context, so they must be set before
    // either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);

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
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // SDL's error text is copied before the clean-up, whose own SDL calls could replace it.
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // A driver may refuse the swap interval; that is remembered, not treated as a failure.
    bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    return std::unique_ptr<Window>(new Window(window, context, vsync));
}

Window::~Window() {
    // Released in the reverse order of creation: the context needs its window, and the window
    // needs the video system.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Size in pixels, for GL viewports. On a high-density display it can exceed pointSize: 800x600
// points at double density are 1600x1200 pixels.
PixelSize Window::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
    return size;
}

PixelSize Window::pointSize() const {
    PixelSize size;
    SDL_GetWindowSize(_window, &size.width, &size.height);
    return size;
}

unsigned Window::id() const {
    return SDL_GetWindowID(_window);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace el::desktop
