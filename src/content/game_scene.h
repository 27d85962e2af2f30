#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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

/// Reads the catalogue (or the one level file and the catalogue's challenges) of `setup` a few
/// level files at a time, for a face that must not be held up long (the browser). A level that
/// cannot be read is left out with an error in the log; a catalogue without a playable level is
/// an error.
class GameContentReader {
public:
    /// Reads the one level file and the catalogue's list of files.
    explicit GameContentReader(const GameSetup& setup);
    /// Reads up to `files` more level files; true once all are read or the reading has stopped.
    bool Read(std::size_t files);
    /// The content read, or the message of what stopped it; once Read has answered true.
    std::expected<GameContent, std::string> Take();

private:
    /// A file of the catalogue still to read, and the list it goes to.
    struct Waiting {
        std::string name;
        bool challenge;
    };

    std::string _catalogue;
    std::filesystem::path _folder;
    std::optional<std::string> _failure;
    GameContent _content;
    std::vector<Waiting> _waiting;
    std::size_t _next = 0;
    /// Each file read so far, by path (nothing for one that could not be read): a catalogue may
    /// name one file many times, and each is read and kept once.
    std::map<std::string, std::shared_ptr<const LevelFile>> _loaded;
};

/// Reads the whole content of `setup` at once (GameContentReader).
std::expected<GameContent, std::string> LoadGameContent(const GameSetup& setup);

/// The sound controller of the game's scene with its clips and music source.
SoundController& AddSoundController(el::Scene& scene);

/// Assembles the game's one scene from `content` and registers it as scene 0, so that every
/// scene load assembles it again. Play starts from the main menu's start button.
void InstallGameScene(el::Scene& scene, GameContent content);

/// Builds the game's scene from `setup` in short steps: the build configuration installed, the
/// level files read a few at a time (GameContentReader), the sound clips synthesised, then
/// InstallGameScene and the ad test panel when asked for.
class GameSceneBuilder {
public:
    GameSceneBuilder(el::Scene& scene, GameSetup setup);
    /// Takes the next step; true once the scene is built, or the message of what stopped it.
    std::expected<bool, std::string> Step();

private:
    /// About a hundredth of a second's reading in the browser.
    static constexpr std::size_t kFilesPerStep = 24;

    el::Scene& _scene;
    GameSetup _setup;
    std::optional<GameContentReader> _reader;
    bool _read = false;  // every content file is read
};

/// Builds the game's scene from `setup` at once (GameSceneBuilder).
std::expected<void, std::string> BuildGameScene(el::Scene& scene, const GameSetup& setup);

}  // namespace exitlane
