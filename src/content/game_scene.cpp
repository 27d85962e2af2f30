#include "content/game_scene.h"

#include <filesystem>
#include <memory>

#include "content/catalogue_file.h"
#include "content/level_builder.h"
#include "flow/game_manager.h"
#include "flow/level_generator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "play/input_manager.h"

namespace exitlane {

namespace {

namespace fs = std::filesystem;

/// Reads the level files named by one list of the catalogue, leaving out the unreadable ones.
std::vector<LevelFile> LoadList(const std::vector<std::string>& names, const fs::path& folder) {
    std::vector<LevelFile> out;
    for (const std::string& name : names) {
        auto level = LoadLevelFile((folder / name).string());
        if (level)
            out.push_back(std::move(*level));
        else
            el::log::Error("{}", level.error());
    }
    return out;
}

std::expected<GameContent, std::string> LoadCatalogue(const std::string& path) {
    auto catalogue = LoadCatalogueFile(path);
    if (!catalogue)
        return std::unexpected(catalogue.error());
    fs::path folder = fs::path(path).parent_path();
    return GameContent{LoadList(catalogue->levels, folder),
                       LoadList(catalogue->challenges, folder)};
}

std::vector<LevelData> ToLevelData(const std::vector<LevelFile>& files, bool isChallenge) {
    std::vector<LevelData> out;
    for (const LevelFile& file : files)
        out.push_back({MakeLevelTemplate(file), isChallenge, file.maxMove});
    return out;
}

/// Each manager is made from a template, so that its settings are in place before its creation
/// step runs.
/// The catalogue's level assets, made once and copied into every fresh level generator.
struct Assets {
    std::vector<LevelData> levels;
    std::vector<LevelData> challenges;
};

void Assemble(el::Scene& scene, const Assets& assets) {
    scene.Instantiate(
        [](el::GameObject& go) {
            go.SetTag("MainCamera");
            go.AddComponent<el::Camera>();
        },
        "Main Camera");

    scene.Instantiate(
        [](el::GameObject& go) {
            // Until the game flow opens menus, play is on from the start.
            go.AddComponent<GameManager>().isGameStarted = true;
        },
        "GameManager");

    scene.Instantiate([](el::GameObject& go) { go.AddComponent<InputManager>(); }, "InputManager");

    el::GameObject& catalogue = scene.Instantiate(
        [&assets](el::GameObject& go) {
            auto& generator = go.AddComponent<LevelGenerator>();
            generator.levelDatas = assets.levels;
            generator.Challanges = assets.challenges;
        },
        "LevelGenerator");

    scene.Instantiate(catalogue.GetComponent<LevelGenerator>()->levelDatas.front().levelPrefab,
                      "Level");
}

}  // namespace

std::string DefaultCatalogue() {
    return EXITLANE_SOURCE_DIR "/levels/catalogue.json";
}

std::expected<GameContent, std::string> LoadGameContent(const GameSetup& setup) {
    std::string catalogue = setup.catalogue.empty() ? DefaultCatalogue() : setup.catalogue;
    GameContent content;
    if (!setup.levelFile.empty()) {
        auto level = LoadLevelFile(setup.levelFile);
        if (!level)
            return std::unexpected(level.error());
        content.levels.push_back(std::move(*level));
        // The challenges still come from the catalogue, when there is one.
        if (auto full = LoadCatalogue(catalogue))
            content.challenges = std::move(full->challenges);
    } else {
        auto full = LoadCatalogue(catalogue);
        if (!full)
            return std::unexpected(full.error());
        content = std::move(*full);
    }
    if (content.levels.empty())
        return std::unexpected(catalogue + ": no playable level");
    return content;
}

void InstallGameScene(el::Scene& scene, GameContent content) {
    auto assets = std::make_shared<const Assets>(
        Assets{ToLevelData(content.levels, false), ToLevelData(content.challenges, true)});
    scene.SetSceneBuilder(0, [assets](el::Scene& s) { Assemble(s, *assets); });
    Assemble(scene, *assets);
}

std::expected<void, std::string> BuildGameScene(el::Scene& scene, const GameSetup& setup) {
    auto content = LoadGameContent(setup);
    if (!content)
        return std::unexpected(content.error());
    InstallGameScene(scene, std::move(*content));
    return {};
}

}  // namespace exitlane
