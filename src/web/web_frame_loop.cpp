#include "web/web_frame_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/engine.h"
#include "sdl/event_pump.h"
#include "sdl/game_window.h"
#include "web/canvas_size.h"
#include "web/store_sync.h"

namespace el::web {

namespace {

/// What one frame needs, kept for the whole page.
struct Loop {
    Engine& engine;
    sdl::GameWindow& game;
    sdl::EventPump pump;
    StoreSync store;
    double last = 0;
    bool first = true;
    bool left = false;
};

void Frame(void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    double now = emscripten_get_now() / 1000.0;
    loop.pump.Poll();
    if (FitCanvasToWindow(*loop.game.window) || loop.pump.TakeResized()) {
        render::PixelSize size = loop.game.window->drawableSize();
        loop.engine.input().SetScreenSize(size.width, size.height);
    }
    if (!loop.pump.paused()) {
        loop.game.fitter.Fit(loop.engine.scene());
        // A tab in the background gets no frames; its return is not played back as one step.
        double elapsed = loop.first ? 1.0 / 60 : std::min(now - loop.last, 0.1);
        loop.engine.Frame(elapsed);
        loop.first = false;
    }
    loop.last = now;
    loop.store.Flush();
    // QUIT: the page leaves the game, once its save is on its way.
    if (loop.engine.application().quitRequested() && !loop.left) {
        loop.left = true;
        EM_ASM(Module.exitlaneLeave(););
    }
}

}  // namespace

void RunBrowserFrameLoop(Engine& engine, sdl::GameWindow& game) {
    static Loop loop{.engine = engine,
                     .game = game,
                     .pump = sdl::EventPump(engine, *game.window),
                     .store = StoreSync(),
                     .last = 0,
                     .first = true,
                     .left = false};
    engine.SetRenderPass([&] { game.Draw(engine.scene(), game.window->drawableSize()); });
    // The browser swaps the canvas after each call; its timing is the display's.
    emscripten_set_main_loop_arg(Frame, &loop, 0, true);
    __builtin_unreachable();
}

}  // namespace el::web
