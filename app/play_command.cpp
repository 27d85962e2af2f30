/*
 * Plays the game in a desktop window. The size option is checked first, then the data folder is
 * resolved, and both go into the Face that StartGame works through, whose callbacks open the
 * window and the devices at the steps that need them. After a good start the frame loop runs to
 * its end, the devices are taken down, and the run's saving is finished before the exit code is
 * chosen.
 */
#include "play_command.h"

#include <iostream>

#include "desktop/audio_sdl_device.h"
#include "desktop/frame_loop.h"
#include "platform/data_folder.h"
#include "platform/shell.h"
#include "platform/vibration.h"
#include "sdl/sdl_shell.h"
#include "sdl/vibration_sdl_haptic.h"
#include "startup.h"

namespace exitlane {

// CLI11 keeps references to the fields of `options` and fills them while parsing, so the struct
// must outlive the parse.
CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options) {
    CLI::App* command = app.add_subcommand("play", "Play the game (the default)");
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    command->add_option("--catalogue", options.catalogue, "Level catalogue to play");
    command->add_option("--level-file", options.levelFile, "Play this one level file");
    command->add_option("--config", options.configFile, "Build configuration file");
    command->add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    command->add_flag("--ad-test-panel", options.adTestPanel,
                      "Draw the buttons that ask for each kind of advertisement");
    command->add_option("--size", options.size, "Window size, WIDTHxHEIGHT (540x960)");
    return command;
}

int RunPlay(const PlayOptions& options) {
    auto size = ParseScreenSize("--size", options.size, "540x960");
    if (!size) {
        std::cerr << "exitlane play: " << size.error() << '\n';
        return 1;
    }
    el::desktop::ListenForScreenshotRequests();
    LogSinks sinks;
    // Added before the folder is resolved, so that a failure to find one already reaches standard
    // error.
    sinks.AddStandardError();
    std::optional<std::filesystem::path> given;
    if (!options.dataDir.empty())
        given = options.dataDir;
    // Without a folder at all (no home) the game plays on, its preferences in memory.
    auto folder = el::ResolveDataFolder(given);
    // Not fatal: value_or below then hands StartGame an empty path, which Startup takes as having
    // no data folder.
    if (!folder)
        el::log::Error("{}", folder.error());
    el::sdl::GameWindow game;  // outlives the engine: the scene goes before the GL context
    el::Engine engine;
    auto started = StartGame(
        engine, sinks,
        {.dataFolder = folder.value_or(std::filesystem::path()),
         .setup = {.levelFile = options.levelFile,
                   .catalogue = options.catalogue,
                   .config = options.configFile,
                   .adTestPanel = options.adTestPanel},
         .openWindow = [&]() -> std::expected<el::render::PixelSize, std::string> {
             // Runs inside StartGame, while `game`, `size` and `options` are still in scope, which
             // is why capturing by reference holds.
             auto opened = game.Open(
                 {.width = size->width, .height = size->height, .fullscreen = options.fullscreen});
             if (!opened)
                 return std::unexpected(opened.error());
             // The size the window really draws at is answered, not the one asked for, since a
             // window's size in screen points can differ from its size in pixels.
             return game.window->drawableSize();
         },
         .readyDrawing = [&] { return game.ReadyDrawing(); },
         .openAudio = el::desktop::OpenDesktopAudio,
         .openVibrator = el::sdl::OpenDesktopVibrator,
         .openShell = [] { return std::make_unique<el::sdl::SdlShell>(); }});
    if (!started) {
        std::cerr << "exitlane play: " << started.error() << '\n';
        return 1;
    }
    el::desktop::RunFrameLoop(engine, game);
    // The rumble and the shell close before the window.
    el::InstallShell(nullptr);
    el::InstallVibrator(nullptr);
    // Comes after the loop so that values written during play are covered; a run that played well
    // still exits with 1 if one of them was not stored.
    if (auto saved = FinishSaving(); !saved) {
        std::cerr << "exitlane play: " << saved.error() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace exitlane
