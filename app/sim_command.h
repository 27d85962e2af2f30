#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace exitlane {

/// The options of `exitlane sim`.
struct SimOptions {
    std::string dataDir;
    std::string catalogue;
    std::string levelFile;
    std::string configFile;
    /// "WIDTHxHEIGHT" in pixels.
    std::string screen = "1080x1920";
    /// Local start time, "2024-03-05T13:05:09".
    std::string clock;
    /// The script; standard input when empty.
    std::string script;
    /// "agree", "decline", or empty: the agreement card's answer to start with.
    std::string consent;
};

/// Adds `sim` and its options, read into `options`, to `app`; answers the subcommand.
CLI::App* AddSimCommand(CLI::App& app, SimOptions& options);

/// Runs the game headless through a scenario script. Answers the process exit code: 0, 1 when
/// the game cannot start (a bad level, an unusable option or data folder), 2 after a script error.
int RunSim(const SimOptions& options);

}  // namespace exitlane
