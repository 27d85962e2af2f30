#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/generator.h"

namespace exitlane {

/// The options of `exitlane levels check`, `exitlane levels report` and `exitlane levels generate`.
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
    /// Where the generated level or the report's table goes; standard output when empty.
    std::string out;
    /// Runs of each level by each kind of simulated player in the report.
    int runs = 200;
    std::uint64_t reportSeed = 1;
    /// Where the report's picture goes; none when empty.
    std::string svg;
    /// The report fails when the curve breaks the catalogue's rules.
    bool checkCurve = false;
};

/// Adds `levels` with its subcommands `check`, `report` and `generate`, read into `options`, to
/// `app`; answers the `levels` subcommand.
CLI::App* AddLevelsCommand(CLI::App& app, LevelsOptions& options);

/// Runs the `levels` subcommand that was given. `check` prints a line per level (vehicles,
/// free cars, longest chain, fewest swipes, the difficulty measures, solver time) with the errors
/// under it, and answers 1 when any level has an error. `report` plays each parking level with
/// simulated players and writes a CSV table and a picture; with `--check-curve` it answers 1 when
/// the curve breaks a rule. `generate` writes a solvable level file and answers 1 when the request
/// cannot be met.
int RunLevels(const CLI::App& levels, const LevelsOptions& options);

}  // namespace exitlane
