// The `exitlane` command: plays the game, or runs it headless through a scenario script.

#include <CLI/CLI.hpp>
#include <iostream>

#include "desktop/desktop_app.h"
#include "headless/sim_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Exit Lane: swipe the cars out of the lot."};
    app.require_subcommand(0, 1);

    exitlane::SimOptions sim;
    CLI::App* simCommand =
        app.add_subcommand("sim", "Run the game headless through a scenario script");
    simCommand->add_option("--data-dir", sim.dataDir, "Folder of the player's data");
    simCommand->add_option("--catalogue", sim.catalogue, "Level catalogue to play");
    simCommand->add_option("--level-file", sim.levelFile, "Play this one level file");
    simCommand->add_option("--config", sim.configFile, "Build configuration file");
    simCommand->add_option("--screen", sim.screen, "Screen size in pixels, WIDTHxHEIGHT");
    simCommand->add_option("--clock", sim.clock, "Local start time, 2024-03-05T13:05:09");
    simCommand->add_option("script", sim.script, "Scenario script (standard input when absent)");

    exitlane::desktop::PlayOptions play;
    std::string playSize;
    CLI::App* playCommand = app.add_subcommand("play", "Play the game (the default)");
    playCommand->add_option("--data-dir", play.dataDir, "Folder of the player's data");
    playCommand->add_option("--catalogue", play.catalogue, "Level catalogue to play");
    playCommand->add_option("--level-file", play.levelFile, "Play this one level file");
    playCommand->add_option("--config", play.configFile, "Build configuration file");
    playCommand->add_flag("--fullscreen", play.fullscreen, "Fill the screen");
    playCommand->add_option("--size", playSize, "Window size, WIDTHxHEIGHT (540x960)");

    exitlane::desktop::ScreenshotOptions shot;
    std::string shotSize;
    CLI::App* shotCommand = app.add_subcommand("screenshot", "Render one frame to a PNG file");
    shotCommand->add_option("--level-file", shot.levelFile, "Play this one level file");
    shotCommand->add_option("--catalogue", shot.catalogue, "Level catalogue to play");
    shotCommand->add_option("--out", shot.out, "The PNG file to write")->required();
    shotCommand->add_option("--after-script", shot.afterScript, "Scenario script to run first");
    shotCommand->add_option("--data-dir", shot.dataDir, "Folder of the player's data");
    shotCommand->add_option("--size", shotSize, "Picture size, WIDTHxHEIGHT (540x960)");

    CLI11_PARSE(app, argc, argv);

    if (*simCommand)
        return exitlane::RunSim(sim);
    if (*shotCommand) {
        if (!shotSize.empty() && !exitlane::ParseScreenSize(shotSize, shot.width, shot.height)) {
            std::cerr << "exitlane screenshot: --size must look like 540x960\n";
            return 1;
        }
        return exitlane::desktop::RunScreenshot(shot);
    }
    if (!playSize.empty() && !exitlane::ParseScreenSize(playSize, play.width, play.height)) {
        std::cerr << "exitlane play: --size must look like 540x960\n";
        return 1;
    }
    return exitlane::desktop::RunPlay(play);
}
