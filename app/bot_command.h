#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

namespace exitlane {

/// The options of `exitlane bot`.
struct BotOptions {
    /// The ordinary levels to play, "A-B" (human numbers) or one number.
    std::string levels = "1-60";
    /// The folder of the player's data, the log and the analytics and attribution lines;
    /// without one nothing of the run is kept.
    std::string dataDir;
    std::string catalogue;
    std::uint64_t seed = 1;
    /// The chance of a wrong swipe.
    double mistakes = 0;
    /// Swipe what the hint button shows instead of the solver's plan.
    bool hints = false;
    /// "agree", "decline", or empty: the agreement card's answer to start with.
    std::string consent;
};

/// Adds `bot` and its options, read into `options`, to `app`; answers the subcommand.
CLI::App* AddBotCommand(CLI::App& app, BotOptions& options);

/// Plays the levels headless through real swipes, following the solver or the hints, and prints a
/// line per attempt (level, swipes, game seconds, result), then the totals: levels and challenges
/// won, game time, wall time, their ratio and the peak memory. A lost level is played again. The
/// challenge that every tenth level opens is unlocked and played right after it, with a line per
/// attempt marked as a challenge. Answers 0 when every level and every challenge played was won, 1
/// when one was given up or the game cannot start.
int RunBot(const BotOptions& options);

}  // namespace exitlane
