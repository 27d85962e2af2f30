#pragma once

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
};

/// Runs the game headless through a scenario script. Answers the process exit code: 0, 1 when
/// the game cannot start (a bad level, an unusable option), 2 after a script error.
int RunSim(const SimOptions& options);

/// Parses "WIDTHxHEIGHT"; false when it is not two positive whole numbers.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace exitlane
