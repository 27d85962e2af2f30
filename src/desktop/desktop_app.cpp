#include "desktop/desktop_app.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "content/game_scene.h"
#include "desktop/audio_sdl_device.h"
#include "desktop/camera_fit.h"
#include "desktop/event_pump.h"
#include "desktop/meshes.h"
#include "desktop/offscreen.h"
#include "desktop/png_writer.h"
#include "desktop/renderer.h"
#include "desktop/ui_renderer.h"
#include "desktop/vibration_sdl_haptic.h"
#include "desktop/window.h"
#include "engine/engine.h"
#include "headless/scenario_runner.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace exitlane::desktop {
namespace {

using el::desktop::PixelSize;
using Clock = std::chrono::steady_clock;

std::atomic<bool> screenshotAsked{false};

void AskForScreenshot(int) {
    screenshotAsked = true;
}

/// Log lines go to standard error and, while a data folder is in use, to its log file.
class LogSinks {
public:
    explicit LogSinks(const std::filesystem::path& dataFolder) {
        _tokens.push_back(el::log::AddSink([](el::LogLevel level, std::string_view text) {
            std::cerr << el::LogLevelName(level) << ": " << text << '\n';
        }));
        if (dataFolder.empty())
            return;
        auto file = std::make_shared<std::ofstream>(dataFolder / "exitlane.log", std::ios::app);
        if (!*file)
            return;
        _tokens.push_back(el::log::AddSink([file](el::LogLevel level, std::string_view text) {
            *file << el::LogLevelName(level) << ' ' << text << '\n' << std::flush;
        }));
    }
    ~LogSinks() {
        for (int token : _tokens)
            el::log::RemoveSink(token);
    }
    LogSinks(const LogSinks&) = delete;
    LogSinks& operator=(const LogSinks&) = delete;

private:
    std::vector<int> _tokens;
};

/// The data folder to use: `--data-dir` or the player's; created, with the preference store
/// opened in it. Empty when there is none; the game then keeps its preferences in memory.
std::filesystem::path OpenDataFolder(const std::string& dataDir) {
    std::optional<std::filesystem::path> given;
    if (!dataDir.empty())
        given = dataDir;
    std::filesystem::path folder = el::ResolveDataFolder(given);
    if (folder.empty() || !el::CreateDataFolder(folder))
        return {};
    el::OpenPreferenceStore(folder);
    return folder;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int EnvInt(const char* name) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : 0;
}

/// Frame figures for EXITLANE_BENCH_FRAMES: the time between frame starts and the time each
/// frame's own work took (events, the engine's frame, drawing and the swap), without the wait.
class BenchRecorder {
public:
    explicit BenchRecorder(int frames) : _frames(frames) {}

    bool active() const { return _frames > 0; }
    bool done() const { return active() && static_cast<int>(_work.size()) >= _frames; }
    void Record(double intervalSeconds, double workSeconds, bool first) {
        if (first) {
            _firstFrameEpochMs = std::chrono::duration<double, std::milli>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
            return;
        }
        _intervals.push_back(intervalSeconds * 1000);
        _work.push_back(workSeconds * 1000);
    }
    void Print(PixelSize size, bool vsync, bool capped, int cars) const {
        auto percentile = [](std::vector<double> v, double p) {
            if (v.empty())
                return 0.0;
            std::sort(v.begin(), v.end());
            return v[std::min(v.size() - 1,
                              static_cast<size_t>(p * static_cast<double>(v.size())))];
        };
        double total = 0;
        for (double i : _intervals)
            total += i;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf(
            "{\"frames\": %zu, \"width\": %d, \"height\": %d, \"cars\": %d, \"vsync\": %s, "
            "\"capped\": %s, \"fps\": %.1f, \"interval_p50_ms\": %.2f, \"interval_p99_ms\": %.2f, "
            "\"work_p50_ms\": %.2f, \"work_p99_ms\": %.2f, \"work_max_ms\": %.2f, "
            "\"first_frame_epoch_ms\": %.1f, \"peak_rss_mb\": %.1f}\n",
            _intervals.size(), size.width, size.height, cars, vsync ? "true" : "false",
            capped ? "true" : "false", total > 0 ? 1000.0 * _intervals.size() / total : 0.0,
            percentile(_intervals, 0.5), percentile(_intervals, 0.99), percentile(_work, 0.5),
            percentile(_work, 0.99), percentile(_work, 1.0), _firstFrameEpochMs,
            static_cast<double>(usage.ru_maxrss) / 1024.0);
        std::fflush(stdout);
    }

private:
    int _frames;
    std::vector<double> _intervals, _work;
    double _firstFrameEpochMs = 0;
};

bool WriteScreenshot(const el::desktop::Picture& picture, const std::string& file) {
    std::string error;
    std::string partial = file + ".tmp";
    if (!el::desktop::WritePng(partial, picture, error)) {
        el::log::Error("screenshot: {}", error);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        el::log::Error("screenshot: cannot write {}: {}", file, ec.message());
        return false;
    }
    return true;
}

/// The window and what draws into it; the drawing goes before the window and its GL context.
struct GameWindow {
    std::unique_ptr<el::desktop::Window> window;
    el::desktop::SceneRenderer renderer;
    el::desktop::UiRenderer ui;
    el::desktop::CameraFitter fitter;

    /// Opens the window and readies the drawing; false with `error` set on failure.
    bool Open(const el::desktop::Window::Options& options, std::string& error) {
        window = el::desktop::Window::Open(options, error);
        return window && renderer.Init(error) && ui.Init(error);
    }
    /// The 3D view, then the interface over it.
    void Draw(const el::Scene& scene, PixelSize size) {
        renderer.Draw(scene, size);
        ui.Draw(scene, size.width, size.height);
    }
};

int RunLoop(el::Engine& engine, GameWindow& game) {
    el::desktop::Window& window = *game.window;
    el::desktop::EventPump pump(engine, window);
    BenchRecorder bench(EnvInt("EXITLANE_BENCH_FRAMES"));
    bool capped = EnvInt("EXITLANE_BENCH_UNCAPPED") == 0;
    if (!capped)
        SDL_GL_SetSwapInterval(0);
    const char* screenshotFile = std::getenv("EXITLANE_SCREENSHOT");

    PixelSize size = window.drawableSize();
    auto draw = [&] {
        game.Draw(engine.scene(), size);
        if (screenshotFile && screenshotAsked.exchange(false))
            WriteScreenshot(el::desktop::ReadWindowPixels(size), screenshotFile);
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
        game.fitter.Fit(engine.scene());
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
    if (bench.active()) {
        int cars = 0;
        for (auto* r : engine.scene().FindObjectsOfType<el::MeshRenderer>())
            cars += el::desktop::IsVehicle(r->model);
        bench.Print(size, window.vsync(), capped, cars);
    }
    engine.SetRenderPass(nullptr);
    return 0;
}

}  // namespace

int RunPlay(const PlayOptions& options) {
    // Listening from the start: a request that comes before the first frame waits for it.
    if (std::getenv("EXITLANE_SCREENSHOT"))
        std::signal(SIGUSR1, AskForScreenshot);
    std::filesystem::path dataFolder = OpenDataFolder(options.dataDir);
    LogSinks sinks(dataFolder);
    if (options.width <= 0 || options.height <= 0) {
        std::cerr << "exitlane play: the window size must be positive\n";
        return 1;
    }
    GameWindow game;  // outlives the engine: the scene goes before the GL context
    el::Engine engine;
    std::string error;
    if (!game.Open(
            {.width = options.width, .height = options.height, .fullscreen = options.fullscreen},
            error)) {
        std::cerr << "exitlane play: " << error << '\n';
        return 1;
    }
    PixelSize size = game.window->drawableSize();
    engine.input().SetScreenSize(size.width, size.height);
    auto built = BuildGameScene(engine.scene(), {options.levelFile, options.catalogue});
    if (!built) {
        std::cerr << "exitlane play: " << built.error() << '\n';
        return 1;
    }
    engine.audio().SetDevice(el::desktop::OpenDesktopAudio());
    el::InstallVibrator(el::desktop::OpenDesktopVibrator());
    int code = RunLoop(engine, game);
    el::InstallVibrator(nullptr);
    return code;
}

int RunScreenshot(const ScreenshotOptions& options) {
    if (options.out.empty()) {
        std::cerr << "exitlane screenshot: --out FILE is needed\n";
        return 1;
    }
    if (options.width <= 0 || options.height <= 0) {
        std::cerr << "exitlane screenshot: the picture size must be positive\n";
        return 1;
    }
    std::ifstream script;
    if (!options.afterScript.empty()) {
        script.open(options.afterScript);
        if (!script) {
            std::cerr << "exitlane screenshot: cannot read " << options.afterScript << '\n';
            return 1;
        }
    }
    // Without --data-dir a screenshot leaves the player's own data alone.
    std::filesystem::path dataFolder;
    if (!options.dataDir.empty())
        dataFolder = OpenDataFolder(options.dataDir);
    el::desktop::Picture picture;
    {
        std::string error;
        GameWindow game;
        if (!game.Open({.width = options.width, .height = options.height, .hidden = true}, error)) {
            std::cerr << "exitlane screenshot: " << error << '\n';
            return 1;
        }
        PixelSize size{options.width, options.height};
        auto target = el::desktop::OffscreenTarget::Create(size, error);
        if (!target) {
            std::cerr << "exitlane screenshot: " << error << '\n';
            return 1;
        }
        el::Engine engine;
        engine.input().SetScreenSize(size.width, size.height);
        ScenarioRunner runner(engine, std::cout);
        auto built = BuildGameScene(engine.scene(), {options.levelFile, options.catalogue});
        if (!built) {
            std::cerr << "exitlane screenshot: " << built.error() << '\n';
            return 1;
        }
        game.fitter.Fit(engine.scene());
        if (script.is_open()) {
            int code = runner.Run(script, options.afterScript, std::cerr);
            if (code != 0)
                return code;
        } else {
            runner.Frames(60);  // without a script: the game one second in, its level built
        }
        game.fitter.Fit(engine.scene());
        engine.SetRenderPass([&] {
            target->Bind();
            game.Draw(engine.scene(), size);
        });
        runner.Frames(1);
        engine.SetRenderPass(nullptr);
        picture = target->Read();
    }
    return WriteScreenshot(picture, options.out) ? 0 : 1;
}

}  // namespace exitlane::desktop
