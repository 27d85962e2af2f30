/*
 * Renders one frame of the game into a PNG file. The options and the script are checked first;
 * then the game starts on a hidden window with an offscreen target of the wanted size. The script,
 * or 60 frames without one, brings the game to the moment to show, and one further frame is drawn
 * into the target and read back. The pixels are kept in a variable outside the block that owns the
 * game, so the file is written after the engine and window are gone.
 */
#include "screenshot_command.h"

#include <iostream>

#include "consent_option.h"
#include "desktop/offscreen.h"
#include "desktop/screenshot_file.h"
#include "headless/scenario_runner.h"
#include "scenario/scenario_commands.h"
#include "sdl/game_window.h"
#include "startup.h"

namespace exitlane {

CLI::App* AddScreenshotCommand(CLI::App& app, ScreenshotOptions& options) {
    CLI::App* command = app.add_subcommand("screenshot", "Render one frame to a PNG file");
    command->add_option("--level-file", options.levelFile, "Play this one level file");
    command->add_option("--catalogue", options.catalogue, "Level catalogue to play");
    command->add_option("--out", options.out, "The PNG file to write")->required();
    command->add_option("--after-script", options.afterScript, "Scenario script to run first");
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    AddConsentOption(*command, options.consent);
    command->add_option("--size", options.size, "Picture size, WIDTHxHEIGHT (540x960)");
    command->add_flag("--ad-test-panel", options.adTestPanel,
                      "Draw the buttons that ask for each kind of advertisement");
    command->add_flag("--stats", options.stats,
                      "Print the frame's draw calls and triangles, scene and interface apart");
    return command;
}

namespace {

/// One line per part of the picture: "scene: 12 draw calls, 3400 triangles".
void PrintDrawStats(const el::sdl::GameWindow& game, std::ostream& out) {
    // The counts are those of the last frame drawn, so this has to follow the frame that made the
    // picture and run while the game still exists.
    auto line = [&](const char* part, el::gl::DrawCounts counts) {
        out << part << ": " << counts.drawCalls << " draw calls, " << counts.triangles
            << " triangles\n";
    };
    line("scene", game.renderer.lastFrame());
    line("interface", game.ui.lastFrame());
}

}  // namespace

int RunScreenshot(const ScreenshotOptions& options) {
    // The parser only demands that --out is present; an empty value, as in --out "", gets past
    // that and is stopped here.
    if (options.out.empty()) {
        std::cerr << "exitlane screenshot: --out FILE is needed\n";
        return 1;
    }
    auto size = ParseScreenSize("--size", options.size, "540x960");
    if (!size) {
        std::cerr << "exitlane screenshot: " << size.error() << '\n';
        return 1;
    }
    // Opened before the game starts, so a script that cannot be read fails without a window being
    // made.
    std::ifstream script;
    if (!options.afterScript.empty()) {
        auto opened = OpenScript(options.afterScript);
        if (!opened) {
            std::cerr << "exitlane screenshot: " << opened.error() << '\n';
            return 1;
        }
        script = std::move(*opened);
    }

    el::render::Picture picture;
    {
        el::sdl::GameWindow game;  // outlives the engine: the scene goes before the GL context
        el::Engine engine;
        el::ScenarioRunner runner(engine, std::cout);
        LogSinks sinks;
        // Declared after `game`, so it is destroyed before the window it was made under. It stays
        // null until openWindow has run, which a successful StartGame guarantees.
        std::unique_ptr<el::desktop::OffscreenTarget> target;
        auto started = StartGame(
            engine, sinks,
            {// Without --data-dir a screenshot leaves the player's own data alone.
             .dataFolder = options.dataDir,
             .setup = {.levelFile = options.levelFile,
                       .catalogue = options.catalogue,
                       .adTestPanel = options.adTestPanel},
             .openWindow = [&]() -> std::expected<el::render::PixelSize, std::string> {
                 auto opened =
                     game.Open({.width = size->width, .height = size->height, .hidden = true});
                 if (!opened)
                     return std::unexpected(opened.error());
                 // Made only once the window is open, at the size from --size and not at the
                 // window's drawable size, so that 540x960 gives a picture of exactly 540 by 960
                 // pixels.
                 auto made = el::desktop::OffscreenTarget::Create(*size);
                 if (!made)
                     return std::unexpected(made.error());
                 target = std::move(*made);
                 return *size;
             },
             .readyDrawing = [&] { return game.ReadyDrawing(); },
             .consent = options.consent});
        if (!started) {
            std::cerr << "exitlane screenshot: " << started.error() << '\n';
            return 1;
        }
        AddGameScenarioCommands(runner);
        if (script.is_open()) {
            // A script that ends with a nonzero code ends the command with that code, and no
            // picture is written.
            int code = runner.Run(script, options.afterScript, std::cerr);
            if (code != 0)
                return code;
        } else {
            runner.Frames(60);  // without a script: the game one second in, its level built
        }
        // Set only after the script or the 60 frames, so this pass draws none of them; it runs for
        // the single frame below.
        engine.SetRenderPass([&] {
            target->Bind();
            game.Draw(engine.scene(), *size);
        });
        runner.Frames(1);
        // The pass captures `target`, `game` and `size` by reference, so it is taken off the
        // engine before they go out of scope.
        engine.SetRenderPass(nullptr);
        // Copied out while the target still exists; `picture` outlives the block and is what gets
        // written.
        picture = target->Read();
        if (options.stats)
            PrintDrawStats(game, std::cout);
    }
    if (auto written = el::desktop::WriteScreenshot(picture, options.out); !written) {
        std::cerr << "exitlane screenshot: " << written.error() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace exitlane
