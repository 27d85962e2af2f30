// Exit Lane in the browser: the page's game, on a canvas that fills the window. The page
// (index.html) has mounted the player's data folder, /data, from IndexedDB before this starts;
// the game's own files are packed under /share/exitlane and the font under /usr/share/fonts.
// With an argument (the page's ?level=URL) that level file is the whole catalogue.

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/camera.h"
#include "platform/input.h"
#include "play/car.h"
#include "scenario/scenario_commands.h"
#include "sdl/game_window.h"
#include "sdl/vibration_sdl_haptic.h"
#include "startup.h"
#include "web/canvas_size.h"
#include "web/page_probe.h"
#include "web/run_soon.h"
#include "web/web_audio_device.h"
#include "web/web_frame_loop.h"
#include "web/web_shell.h"

namespace {

/// Stops the start: the page says on screen what went wrong (its problem `kind`: "storage",
/// "webgl", "level" or "game") and what to try, and writes the cause to the console.
void Fail(const char* kind, const std::string& cause) {
    EM_ASM({ Module.exitlaneFailed(UTF8ToString($0), UTF8ToString($1)); }, kind, cause.c_str());
}

/// What the page keeps for the rest of its life; the window before the engine, so that it
/// outlives the scene.
struct Page {
    exitlane::LogSinks sinks;
    el::sdl::GameWindow game;
    el::Engine engine;
    /// Which part of the start is under way tells the page what to say when it fails: the data
    /// folder comes first, then the window, then the game's own files.
    const char* failing = "storage";
    std::optional<exitlane::Startup> startup;
    std::optional<el::web::PageProbe> probe;
};

Page* page = nullptr;

/// The started game's probe for the page, then its frames.
void Play() {
    using namespace exitlane;
    el::Engine& engine = page->engine;
    el::web::PageProbe& probe = page->probe.emplace(engine.scene());
    AddGameScenarioCommands(probe);
    // Whether the game stands still (a hidden tab) and its clock, which then stops.
    probe.AddDumpField("paused", [&engine]() -> nlohmann::ordered_json {
        return engine.application().isPaused();
    });
    probe.AddDumpField("time", [&engine]() -> nlohmann::ordered_json {
        return engine.time().realtimeSinceStartup();
    });
    // Where each car is, as fractions of the screen from its top-left, and the way it moves: the
    // browser benchmark swipes them.
    probe.AddDumpField("carsOnScreen", [&engine]() -> nlohmann::ordered_json {
        nlohmann::ordered_json cars = nlohmann::ordered_json::array();
        el::Camera* camera = el::Camera::main(engine.scene());
        const el::Input& input = engine.input();
        for (Car* car : engine.scene().FindObjectsOfType<Car>()) {
            if (!camera || input.screenWidth() == 0 || input.screenHeight() == 0)
                break;
            el::Vec2 at = camera->WorldToScreenPoint(car->transform().position());
            cars.push_back({at.x / static_cast<float>(input.screenWidth()),
                            1 - at.y / static_cast<float>(input.screenHeight()),
                            car->moveType == MoveTypes::Vertical ? "vertical" : "horizontal"});
        }
        return cars;
    });
    probe.Install();
    el::web::RunBrowserFrameLoop(engine, page->game, probe);
}

/// Takes the next step of the start, each in a task of its own so that none holds the page up
/// for long; plays once the game has started.
void Continue() {
    auto started = page->startup->Step();
    if (!started)
        return Fail(page->failing, started.error());
    if (!*started)
        return el::web::RunSoon(Continue);
    page->startup.reset();
    Play();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace exitlane;
    page = new Page();
    page->sinks.AddStandardError();
    const bool ownLevel = argc > 1;
    page->startup.emplace(
        page->engine, page->sinks,
        Face{.dataFolder = "/data",
             .setup = {.levelFile = ownLevel ? argv[1] : "",
                       .catalogue = "/share/exitlane/levels/catalogue.json",
                       .config = "/share/exitlane/config/build.json"},
             .openWindow = []() -> std::expected<el::render::PixelSize, std::string> {
                 page->failing = "webgl";
                 if (auto opened = page->game.Open({.width = 412, .height = 915}); !opened)
                     return std::unexpected(opened.error());
                 el::web::FitCanvasToWindow(*page->game.window);
                 return page->game.window->drawableSize();
             },
             .readyDrawing = [ownLevel]() -> std::expected<void, std::string> {
                 if (auto ready = page->game.ReadyDrawing(); !ready)
                     return ready;
                 page->failing = ownLevel ? "level" : "game";
                 return {};
             },
             .openAudio = el::web::OpenWebAudio,
             .openVibrator = el::sdl::OpenDesktopVibrator,
             .openShell = [] { return std::make_unique<el::web::WebShell>(); }});
    Continue();
    return 0;
}
