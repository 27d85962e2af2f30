#include "desktop/frame_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "desktop/bench_recorder.h"
#include "desktop/offscreen.h"
#include "desktop/screenshot_file.h"
#include "platform/log.h"
#include "platform/mesh.h"
#include "sdl/event_pump.h"

namespace el::desktop {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> screenshotAsked{false};

void AskForScreenshot(int) {
    screenshotAsked = true;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int EnvInt(const char* name) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : 0;
}

/// How long the paused window waits for its next event before looking again.
constexpr int kPausedPollMs = 100;

/// The longest single wait for an event; a longer wait is made of several.
constexpr int kMaxWaitMs = 60'000;

/// `seconds` of waiting as whole milliseconds for the event wait, rounded up so that the timer
/// is due on waking; 0 (no wait) for no time, at most kMaxWaitMs.
int WaitMilliseconds(double seconds) {
    return seconds <= 0 ? 0
                        : static_cast<int>(std::ceil(std::min(seconds * 1000, double(kMaxWaitMs))));
}

int CountVehicles(const Scene& scene) {
    int cars = 0;
    for (auto* r : scene.FindObjectsOfType<MeshRenderer>())
        cars += InfoOf(r->model).vehicle;
    return cars;
}

}  // namespace

void ListenForScreenshotRequests() {
    if (std::getenv("EXITLANE_SCREENSHOT"))
        std::signal(SIGUSR1, AskForScreenshot);
}

void RunFrameLoop(Engine& engine, sdl::GameWindow& game) {
    sdl::Window& window = *game.window;
    sdl::EventPump pump(engine, window);
    BenchRecorder bench(EnvInt("EXITLANE_BENCH_FRAMES"));
    bool capped = EnvInt("EXITLANE_BENCH_UNCAPPED") == 0;
    if (!capped)
        SDL_GL_SetSwapInterval(0);
    const char* screenshotFile = std::getenv("EXITLANE_SCREENSHOT");

    render::PixelSize size = window.drawableSize();
    auto draw = [&] {
        game.Draw(engine.scene(), size);
        if (screenshotFile && screenshotAsked.exchange(false)) {
            if (auto written = WriteScreenshot(ReadWindowPixels(size), screenshotFile); !written)
                log::Error("screenshot: {}", written.error());
        }
    };
    engine.SetRenderPass(draw);

    Clock::time_point last = Clock::now(), deadline = last;
    bool first = true;
    while (true) {
        // While nothing moves the game neither steps nor draws: it sleeps until an event or the
        // next timer that falls due. The benchmark's frames all draw.
        double idle = first || bench.active() || pump.paused() ? 0 : engine.SecondsUntilNextFrame();
        // The engine's clocks read as they did at the start of the last frame.
        double wait = idle - Seconds(Clock::now() - last);
        // A screenshot asked for by signal is looked for at least ten times a second.
        int waitMs = pump.paused()
                         ? kPausedPollMs
                         : std::min(WaitMilliseconds(wait), screenshotFile ? 100 : kMaxWaitMs);
        bool woken = pump.Poll(waitMs);
        if (wait * 1000 > waitMs && !woken && !pump.paused() && !screenshotAsked)
            continue;  // nothing is due yet
        Clock::time_point start = Clock::now();
        if (pump.quit())
            break;
        if (pump.TakeResized()) {
            size = window.drawableSize();
            engine.input().SetScreenSize(size.width, size.height);
        }
        if (pump.paused()) {
            // Nothing moves while paused; the last picture is drawn again when the window
            // shows it.
            if (pump.TakeExposed()) {
                draw();
                window.Swap();
            }
            last = deadline = Clock::now();
            continue;
        }
        // A long stall (a dragged window, a debugger) is not played back as one huge step; time
        // slept while nothing moved is, so that the game's clocks keep their pace.
        double elapsed = Seconds(start - last);
        if (idle == 0)
            elapsed = std::min(elapsed, 0.1);
        last = start;
        engine.Frame(first ? 1.0 / 60 : elapsed);
        window.Swap();
        Clock::time_point end = Clock::now();
        if (bench.active()) {
            bench.Record(elapsed, Seconds(end - start), first);
            if (bench.done())
                break;
        }
        first = false;

        // Never faster than the frame rate the game asks for, nor than 60 a second, sleeping the
        // rest of the frame rather than spinning; a swap that waits for the display has already
        // used most of it.
        if (!capped)
            continue;
        int fps = engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : 60;
        auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / std::min(fps, 60)));
        deadline = std::max(deadline + period, end - period);
        std::this_thread::sleep_until(deadline);  // at once when the frame ran late
    }
    if (bench.active())
        bench.Print(size, window.vsync(), capped, CountVehicles(engine.scene()));
    engine.SetRenderPass(nullptr);
}

}  // namespace el::desktop
