#include "web/web_frame_loop.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <malloc.h>

#include <GLES3/gl3.h>

#include "engine/engine.h"
#include "sdl/event_pump.h"
#include "sdl/game_window.h"
#include "web/canvas_size.h"
#include "web/frame_phases.h"
#include "web/page_probe.h"
#include "web/store_sync.h"

namespace el::web {

namespace {

/// Frames come no closer than this: a display faster than 60 a second gets every other one
/// (the margin keeps a 60-a-second display's early callbacks).
constexpr double kShortestFrame = 0.75 / 60;
/// A longer gap between the browser's callbacks (a hidden tab gets none, a stall) is not played
/// back as game time.
constexpr double kLongestGap = 0.1;

bool measureRaster = false;

/// What one frame needs, kept for the whole page.
struct Loop {
    Engine& engine;
    sdl::GameWindow& game;
    sdl::EventPump pump;
    StoreSync store;
    FramePhases phases;
    FramePhases::Frame frame;  // the phases of the frame being played
    double seen = 0;           // the browser's last callback
    double last = 0;           // the last frame the game played
    bool first = true;
    bool left = false;
};

/// Seconds the game may stand still before its next frame: 0 while anything moves or input
/// waits.
double SecondsUntilNextFrame(Engine& engine) {
    return engine.input().hasQueued() ? 0 : engine.SecondsUntilNextFrame();
}

void Frame(void* data) {
    Loop& loop = *static_cast<Loop*>(data);
    double now = emscripten_get_now() / 1000.0;
    if (now - loop.seen > kLongestGap && !loop.first)
        loop.last += now - loop.seen - 1.0 / 60;
    loop.seen = now;
    loop.pump.Poll();
    bool resized = FitCanvasToWindow(*loop.game.window) || loop.pump.TakeResized();
    if (resized) {
        render::PixelSize size = loop.game.window->drawableSize();
        loop.engine.input().SetScreenSize(size.width, size.height);
    }
    // While nothing moves the frame is left undrawn and the canvas keeps its picture; time waited
    // so is played as one frame when something changes.
    if (!loop.pump.paused() && (loop.first || resized ||
                                (now - loop.last >= kShortestFrame &&
                                 now - loop.last >= SecondsUntilNextFrame(loop.engine)))) {
        loop.frame = {};
        loop.engine.Frame(loop.first ? 1.0 / 60 : now - loop.last);
        loop.frame.work = emscripten_get_now() / 1000 - now;
        loop.frame.game = loop.frame.work - loop.frame.gl - loop.frame.raster;
        loop.phases.Add(loop.frame);
        loop.last = now;
        loop.first = false;
    } else if (loop.pump.paused()) {
        loop.last = now;
    }
    loop.store.Flush();
    // QUIT: the page leaves the game, once its save is on its way.
    if (loop.engine.application().quitRequested() && !loop.left) {
        loop.left = true;
        EM_ASM(Module.exitlaneLeave(););
    }
}

}  // namespace

void RunBrowserFrameLoop(Engine& engine, sdl::GameWindow& game, PageProbe& probe) {
    static Loop loop{.engine = engine,
                     .game = game,
                     .pump = sdl::EventPump(engine, *game.window),
                     .store = StoreSync(),
                     .phases = FramePhases(),
                     .frame = {},
                     .seen = 0,
                     .last = 0,
                     .first = true,
                     .left = false};
    engine.SetRenderPass([&] {
        double start = emscripten_get_now() / 1000;
        game.Draw(engine.scene(), game.window->drawableSize());
        double drawn = emscripten_get_now() / 1000;
        if (measureRaster)
            glFinish();
        loop.frame.gl = drawn - start;
        loop.frame.raster = emscripten_get_now() / 1000 - drawn;
    });
    probe.AddDumpField("frames", [] { return loop.phases.Summary(); });
    probe.AddDumpField("memory", []() -> nlohmann::ordered_json {
        return {{"engineHeap", emscripten_get_heap_size()}, {"engineInUse", mallinfo().uordblks}};
    });
    // The browser swaps the canvas after each call that drew; its timing is the display's.
    emscripten_set_main_loop_arg(Frame, &loop, 0, true);
    __builtin_unreachable();
}

}  // namespace el::web

/// Turns the measuring of the rasterisation on or off (the frames' "rasterMs" in the page's
/// state): the browser benchmark's, since waiting for the GPU costs the frame its overlap.
extern "C" EMSCRIPTEN_KEEPALIVE void exitlane_measure_raster(int on) {
    el::web::measureRaster = on != 0;
}
