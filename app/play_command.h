#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace exitlane {

/// The options of `exitlane play`.
struct PlayOptions {
    std::string dataDir, configFile, levelFile, catalogue;
    bool fullscreen = false;
    /// Draws the ad test panel over the game.
    bool adTestPanel = false;
    /// "WIDTHxHEIGHT" in screen points.
    std::string size = "540x960";
};

/// Adds `play` and its options, read into `options`, to `app`; answers the subcommand.
CLI::App* AddPlayCommand(CLI::App& app, PlayOptions& options);

/// Opens the window and plays until it is closed or the game quits. Answers the process exit
/// code: 0, or 1 when the game cannot start (a bad option, no display, a bad level, a data folder
/// that cannot keep the player's data).
int RunPlay(const PlayOptions& options);

}  // namespace exitlane
