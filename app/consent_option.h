#pragma once
// The `--consent agree|decline` option of the commands that start the game headless or for a
// picture: without it they start as a new player does, with the agreement card on the screen
// (unless the data folder holds an answer); with it, as a player who already answered (StartGame
// stores the answer, see Face::consent).

#include <CLI/CLI.hpp>
#include <string>

namespace exitlane {

/// Adds `--consent` to `command`, read into `consent` ("agree", "decline", or empty).
void AddConsentOption(CLI::App& command, std::string& consent);

}  // namespace exitlane
