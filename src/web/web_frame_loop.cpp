#include "web/web_frame_loop.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>
#include <malloc.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "render/gl_util.h"
#include "sdl/event_pump.h"
#include "sdl/game_window.h"
#include "web/canvas_size.h"
#include "web/frame_phases.h"
#include "web/page_probe.h"
#include "web/store_sync.h"

// clang-format off
/// Has the page call exitlane_frame at an animation frame: the next one for `delayMs` 0, the
/// first after `delayMs` milliseconds (a timer falling due), or, for an infinite delay, none
/// until the player does something. Any input, a resize, a change of focus or visibility calls it
/// at the next animation frame in any case. Between the calls the page asks the browser for no
/// frames at all, so that a page standing still costs it nothing. Once the page stops the game
/// (Module.exitlaneStopFrames) it calls it no more.
EM_JS(void, exitlane_request_frame, (double delayMs), {
    var loop = Module.exitlaneFrames;
    if (!loop) {
        loop = Module.exitlaneFrames = {frame: 0, timer: 0, stopped: false};
        loop.wake = function() {
            if (loop.stopped || loop.frame) return;
            clearTimeout(loop.timer);
            loop.timer = 0;
            loop.frame = requestAnimationFrame(function() {
                loop.frame = 0;
                _exitlane_frame();
            });
        };
        Module.exitlaneStopFrames = function() {
            loop.stopped = true;
            cancelAnimationFrame(loop.frame);
            clearTimeout(loop.timer);
        };
        ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart", "touchmove",
         "touchend", "touchcancel", "mousedown", "mousemove", "mouseup", "wheel", "keydown",
         "keyup", "resize", "focus", "blur", "visibilitychange", "fullscreenchange"]
            .forEach(function(type) {
                window.addEventListener(type, loop.wake, {capture: true, passive: true});
            });
    }
    if (delayMs <= 0) {
        loop.wake();
    } else if (isFinite(delayMs) && !loop.frame && !loop.stopped) {
        clearTimeout(loop.timer);
        loop.timer = setTimeout(loop.wake, Math.min(delayMs, 60000));  // a longer one re-arms
    }
});
// clang-format on

namespace el::web {

namespace {

/// Frames come no closer than this: a display faster than 60 a second gets every other one
/// (the margin keeps a 60-a-second display's early callbacks).
constexpr double kShortestFrame = 0.75 / 60;
/// A longer gap between the browser's callbacks (a hidden tab gets none, a stall) is not played
/// back as game time.
constexpr double kLongestGap = 0.1;

/// A wait shorter than this is spent at the display's pace rather than on a timer.
constexpr double kShortestSleep = 1.0 / 60;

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
    bool still = false;  // the page asked for no frame until something was due
    bool left = false;
};

/// Seconds the game may stand still before its next frame: 0 while anything moves or input
/// waits.
double SecondsUntilNextFrame(Engine& engine) {
    return engine.input().hasQueued() ? 0 : engine.SecondsUntilNextFrame();
}

/// The page's one loop, which exitlane_frame plays.
Loop* running = nullptr;

void Frame(Loop& loop) {
    double now = emscripten_get_now() / 1000.0;
    // Time the game stood still through is its own; time without callbacks otherwise is not.
    if (now - loop.seen > kLongestGap && !loop.first && !loop.still)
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
        if (loop.first)
            EM_ASM(Module.exitlaneDrawn(););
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
    // The next frame: at the display's pace while anything moves; otherwise when the next
    // timer falls due or the player does something. A paused game waits to be shown again.
    double wait = loop.pump.paused() ? std::numeric_limits<double>::infinity()
                                     : SecondsUntilNextFrame(loop.engine) - (now - loop.last);
    loop.still = !loop.pump.paused() && wait >= kShortestSleep;
    exitlane_request_frame(loop.still ? std::ceil((wait - kShortestSleep / 2) * 1000) : 0);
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
                     .still = false,
                     .left = false};
    running = &loop;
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
    probe.AddDumpField("draws", [&game]() -> nlohmann::ordered_json {
        auto counts = [](gl::DrawCounts c) -> nlohmann::ordered_json {
            return {{"drawCalls", c.drawCalls}, {"triangles", c.triangles}};
        };
        return {{"scene", counts(game.renderer.lastFrame())},
                {"interface", counts(game.ui.lastFrame())}};
    });
    probe.AddDumpField("memory", []() -> nlohmann::ordered_json {
        return {{"engineHeap", emscripten_get_heap_size()}, {"engineInUse", mallinfo().uordblks}};
    });
    // The browser shows the canvas after each frame that drew.
    exitlane_request_frame(0);
}

void RequestFrame() {
    exitlane_request_frame(0);
}

}  // namespace el::web

/// One frame of the game, called by the page (exitlane_request_frame).
extern "C" EMSCRIPTEN_KEEPALIVE void exitlane_frame() {
    el::web::Frame(*el::web::running);
}

/// Turns the measuring of the rasterisation on or off (the frames' "rasterMs" in the page's
/// state): the browser benchmark's, since waiting for the GPU costs the frame its overlap.
extern "C" EMSCRIPTEN_KEEPALIVE void exitlane_measure_raster(int on) {
    el::web::measureRaster = on != 0;
}
