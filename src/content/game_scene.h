#pragma once

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "platform/scene.h"

namespace exitlane {

class SoundController;

/// Where the game's levels come from.
struct GameSetup {
    /// Plays this one level file as the whole ordinary catalogue when set.
    std::string levelFile{};
    /// The catalogue of ordinary levels and challenges; the game's own when empty.
    std::string catalogue{};
    /// The build configuration file; the game's own when empty.
    std::string config{};
    /// The ad test panel is drawn over the game.
    bool adTestPanel = false;
};

/// Every level of the game, read and checked once at start-up. Entries that name the same file
/// share its one loaded level.
struct GameContent {
    std::vector<std::shared_ptr<const LevelFile>> levels;
    std::vector<std::shared_ptr<const LevelFile>> challenges;
};

/// The game's own catalogue file, in the data root; empty when the data root cannot be found.
std::string DefaultCatalogue();
/// The game's own build configuration file, in the data root; empty when the data root cannot be
/// found.
std::string DefaultBuildConfig();

/// Reads the catalogue (or the one level file) of `setup`. A level that cannot be read is left
/// out with an error in the log; a catalogue without a playable level is an error.
std::expected<GameContent, std::string> LoadGameContent(const GameSetup& setup);

/// The sound controller of the game's scene with its clips and music source.
SoundController& AddSoundController(el::Scene& scene);

/// Assembles the game's one scene from `content` and registers it as scene 0, so that every
/// scene load assembles it again. Play starts from the main menu's start button.
void InstallGameScene(el::Scene& scene, GameContent content);

/// Installs the build configuration of `setup`, then LoadGameContent and InstallGameScene.
std::expected<void, std::string> BuildGameScene(el::Scene& scene, const GameSetup& setup);

}  // namespace exitlane
