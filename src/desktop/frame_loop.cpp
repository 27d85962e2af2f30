#include "desktop/frame_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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
        Clock::time_point start = Clock::now();
        pump.Poll(pump.paused() ? 100 : 0);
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
        // A long stall (a dragged window, a debugger) is not played back as one huge step.
        double elapsed = std::min(Seconds(start - last), 0.1);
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

        // Never faster than the frame rate the game asks for (60 when it names none), sleeping
        // the rest of the frame rather than spinning; a swap that waits for the display has
        // already used most of it.
        if (!capped)
            continue;
        int fps = engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : 60;
        auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        deadline = std::max(deadline + period, end - period);
        std::this_thread::sleep_until(deadline);  // at once when the frame ran late
    }
    if (bench.active())
        bench.Print(size, window.vsync(), capped, CountVehicles(engine.scene()));
    engine.SetRenderPass(nullptr);
}

}  // namespace el::desktop
