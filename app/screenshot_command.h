#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace exitlane {

/// The options of `exitlane screenshot`.
struct ScreenshotOptions {
    std::string levelFile, catalogue, out, afterScript, dataDir;
    /// Draws the ad test panel over the game.
    bool adTestPanel = false;
    /// Prints the frame's draw calls and triangles.
    bool stats = false;
    /// "WIDTHxHEIGHT" in pixels.
    std::string size = "540x960";
    /// "agree", "decline", or empty: the agreement card's answer to start with.
    std::string consent;
};

/// Adds `screenshot` and its options, read into `options`, to `app`; answers the subcommand.
CLI::App* AddScreenshotCommand(CLI::App& app, ScreenshotOptions& options);

/// Builds the game, runs the scenario script when one is given (as `exitlane sim` would), then
/// draws one frame into the PNG file `out`. Answers 0, 1 when the game or the picture cannot be
/// made, 2 after a script error.
int RunScreenshot(const ScreenshotOptions& options);

}  // namespace exitlane
