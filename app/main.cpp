// The `exitlane` command: plays the game, renders a screenshot of it, runs it headless through a
// scenario script, or checks and makes levels.

#include <CLI/CLI.hpp>

#include "levels_command.h"
#include "play_command.h"
#include "screenshot_command.h"
#include "sim_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Exit Lane: swipe the cars out of the lot."};
    app.set_version_flag("--version", "exitlane " EXITLANE_VERSION);
    app.require_subcommand(0, 1);

    exitlane::SimOptions sim;
    CLI::App* simCommand = exitlane::AddSimCommand(app, sim);
    exitlane::PlayOptions play;
    exitlane::AddPlayCommand(app, play);
    exitlane::ScreenshotOptions shot;
    CLI::App* shotCommand = exitlane::AddScreenshotCommand(app, shot);
    exitlane::LevelsOptions levels;
    CLI::App* levelsCommand = exitlane::AddLevelsCommand(app, levels);

    CLI11_PARSE(app, argc, argv);

    if (*simCommand)
        return exitlane::RunSim(sim);
    if (*shotCommand)
        return exitlane::RunScreenshot(shot);
    if (*levelsCommand)
        return exitlane::RunLevels(*levelsCommand, levels);
    return exitlane::RunPlay(play);
}
