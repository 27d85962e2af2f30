#include "play_command.h"

#include <fmt/format.h>

#include <iostream>

#include "content/game_scene.h"
#include "desktop/audio_sdl_device.h"
#include "desktop/frame_loop.h"
#include "platform/data_folder.h"
#include "platform/shell.h"
#include "platform/vibration.h"
#include "sdl/sdl_shell.h"
#include "sdl/vibration_sdl_haptic.h"
#include "startup.h"

namespace exitlane {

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
    int width, height;
    if (!ParseScreenSize(options.size, width, height)) {
        std::cerr << fmt::format(
            "exitlane play: --size must look like 540x960, each side from 1 to {}\n",
            kMaxScreenSide);
        return 1;
    }
    el::desktop::ListenForScreenshotRequests();
    LogSinks sinks;
    sinks.AddStandardError();
    std::optional<std::filesystem::path> given;
    if (!options.dataDir.empty())
        given = options.dataDir;
    // Without a folder at all (no home) the game plays on, its preferences in memory.
    std::filesystem::path folder = el::ResolveDataFolder(given);
    if (!folder.empty() && !OpenDataFolder(folder, sinks, "exitlane play"))
        return 1;

    el::sdl::GameWindow game;  // outlives the engine: the scene goes before the GL context
    el::Engine engine;
    auto opened = game.Open({.width = width, .height = height, .fullscreen = options.fullscreen});
    if (!opened) {
        std::cerr << "exitlane play: " << opened.error() << '\n';
        return 1;
    }
    el::render::PixelSize size = game.window->drawableSize();
    engine.input().SetScreenSize(size.width, size.height);
    auto built = BuildGameScene(engine.scene(), {.levelFile = options.levelFile,
                                                 .catalogue = options.catalogue,
                                                 .config = options.configFile,
                                                 .adTestPanel = options.adTestPanel});
    if (!built) {
        std::cerr << "exitlane play: " << built.error() << '\n';
        return 1;
    }
    InstallOutsideServices(folder);
    engine.audio().SetDevice(el::desktop::OpenDesktopAudio());
    el::InstallVibrator(el::sdl::OpenDesktopVibrator());
    el::InstallShell(std::make_unique<el::sdl::SdlShell>());
    el::desktop::RunFrameLoop(engine, game);
    el::InstallShell(nullptr);
    el::InstallVibrator(nullptr);
    return FinishSaving("exitlane play") ? 0 : 1;
}

}  // namespace exitlane
