// The `exitlane` command: plays the game, or runs it headless through a scenario script.

#include <CLI/CLI.hpp>
#include <iostream>

#include "headless/sim_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Exit Lane: swipe the cars out of the lot."};
    app.require_subcommand(0, 1);

    exitlane::SimOptions sim;
    CLI::App* simCommand = app.add_subcommand("sim", "Run the game headless through a scenario script");
    simCommand->add_option("--data-dir", sim.dataDir, "Folder of the player's data");
    simCommand->add_option("--catalogue", sim.catalogue, "Level catalogue to play");
    simCommand->add_option("--level-file", sim.levelFile, "Play this one level file");
    simCommand->add_option("--config", sim.configFile, "Build configuration file");
    simCommand->add_option("--screen", sim.screen, "Screen size in pixels, WIDTHxHEIGHT");
    simCommand->add_option("--clock", sim.clock, "Local start time, 2024-03-05T13:05:09");
    simCommand->add_option("script", sim.script, "Scenario script (standard input when absent)");

    exitlane::SimOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Play the game (the default)");
    playCommand->add_option("--data-dir", play.dataDir, "Folder of the player's data");
    playCommand->add_option("--catalogue", play.catalogue, "Level catalogue to play");
    playCommand->add_option("--level-file", play.levelFile, "Play this one level file");
    playCommand->add_option("--config", play.configFile, "Build configuration file");

    CLI11_PARSE(app, argc, argv);

    if (*simCommand) return exitlane::RunSim(sim);
    // The window arrives with the desktop face; until then play runs the demo headless.
    std::cerr << "exitlane: no window yet; running the demo scenario headless\n";
    play.script = EXITLANE_SOURCE_DIR "/levels/demo.sim";
    return exitlane::RunSim(play);
}
