#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/generator.h"

namespace exitlane {

/// The options of `exitlane levels check` and `exitlane levels generate`.
struct LevelsOptions {
    /// The catalogue to check when no files are named; the game's own when empty.
    std::string catalogue;
    /// Level files to check instead of the catalogue.
    std::vector<std::string> files;
    puzzle::LevelRequest request;
    /// Picks the cars' models, colours and facings of a generated level.
    std::uint64_t look = 1;
    /// A barrier on the generated level's road to the exit.
    bool barrier = false;
    /// Where the generated level goes; standard output when empty.
    std::string out;
};

/// Adds `levels` with its subcommands `check` and `generate`, read into `options`, to `app`;
/// answers the `levels` subcommand.
CLI::App* AddLevelsCommand(CLI::App& app, LevelsOptions& options);

/// Runs the `levels` subcommand that was given. `check` prints a line per level (vehicles,
/// fewest swipes, longest chain, cars blocked at the start, solver time) with the errors under
/// it, and answers 1 when any level has an error. `generate` writes a solvable level file and
/// answers 1 when the request cannot be met.
int RunLevels(const CLI::App& levels, const LevelsOptions& options);

}  // namespace exitlane
