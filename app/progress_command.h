#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace exitlane {

/// The options of `exitlane progress export` and `exitlane progress import`.
struct ProgressOptions {
    /// The folder of the player's data; the usual one when empty.
    std::string dataDir;
    /// The code to import.
    std::string code;
    /// Import over progress the folder already holds.
    bool replace = false;
};

/// Adds `progress` with its subcommands `export` and `import`, read into `options`, to `app`;
/// answers the `progress` subcommand.
CLI::App* AddProgressCommand(CLI::App& app, ProgressOptions& options);

/// Runs the `progress` subcommand that was given, holding the data folder's lock. `export` prints
/// the player's progress code. `import` reads a code and stores its progress in place of the
/// folder's (the replaced document kept as the store's backup); it refuses a bad code, and
/// progress the folder holds unless `replace` is set, with the reason and nothing changed.
/// Answers 0, or 1 with the reason on standard error.
int RunProgress(const CLI::App& progress, const ProgressOptions& options);

}  // namespace exitlane
