#pragma once
// The `--consent agree|decline` option of the commands that start the game headless or for a
// picture: without it they start as a new player does, with the agreement card on the screen
// (unless the data folder holds an answer); with it, as a player who already answered.

#include <CLI/CLI.hpp>
#include <string>

namespace exitlane {

/// Adds `--consent` to `command`, read into `consent` ("agree", "decline", or empty).
void AddConsentOption(CLI::App& command, std::string& consent);

/// Stores the answer `consent` names in the process's preference store, as a player of 13 and
/// over who answered the card's current text; does nothing when it is empty. Call once the data
/// folder's store is open, before the scene is built.
void ApplyConsentOption(const std::string& consent);

}  // namespace exitlane
