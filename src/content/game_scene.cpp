#include "content/game_scene.h"

#include <filesystem>
#include <limits>
#include <memory>

#include "ads/ad_manager.h"
#include "ads/ad_test.h"
#include "analytics/firebase_init.h"
#include "analytics/game_analytics.h"
#include "audio/sound_clips.h"
#include "audio/sound_controller.h"
#include "content/level_builder.h"
#include "content/menus_scene.h"
#include "content/ui_kit.h"
#include "core/steps.h"
#include "flow/game_manager.h"
#include "flow/level_generator.h"
#include "levels/catalogue_file.h"
#include "platform/audio.h"
#include "platform/build_config.h"
#include "platform/camera.h"
#include "platform/data_root.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/routine.h"
#include "platform/ui_canvas.h"
#include "platform/ui_image.h"
#include "play/car_manager.h"
#include "play/hint.h"
#include "play/input_manager.h"
#include "play/my_camera.h"
#include "ui/menu_controller_menus.h"

namespace exitlane {

namespace {

namespace fs = std::filesystem;

constexpr el::Vec3 kConfettiPosition{0, 2, 0};
/// The win's confetti falls for as long as the wait before the level-complete card.
constexpr float kConfettiSeconds = 1.5f;
/// The praise banners show above the HUD and below the menus.
constexpr int kPraiseOrder = 5;

std::vector<LevelData> ToLevelData(const std::vector<std::shared_ptr<const LevelFile>>& files,
                                   bool isChallenge) {
    std::vector<LevelData> out;
    for (const auto& file : files)
        out.push_back({MakeLevelTemplate(file), isChallenge, file->maxMove});
    return out;
}

/// The catalogue's level assets, made once and copied into every fresh level generator.
struct Assets {
    std::vector<LevelData> levels;
    std::vector<LevelData> challenges;
};

// Each manager is made from a template, so that its settings are in place before its creation
// step runs.

/// The level catalogue comes before every manager that may load the player's data, which asks it
/// for the catalogue index to resume at.
void AddLevelCatalogue(el::Scene& scene, const Assets& assets) {
    scene.Instantiate(
        [&assets](el::GameObject& go) {
            auto& generator = go.AddComponent<LevelGenerator>();
            generator.levelDatas = assets.levels;
            generator.Challanges = assets.challenges;
            generator.clearLevel = [](el::GameObject& level) {
                if (CarManager* cars = level.GetComponentInChildren<CarManager>())
                    cars->DestroyCars();
            };
        },
        "LevelGenerator");
}

/// A praise banner in the middle of the screen, hidden until the game manager pops it up.
el::Image& PraiseBanner(el::GameObject& canvas, const std::string& name, const std::string& text,
                        el::Color color) {
    el::Image& banner = kit::Panel(canvas, name, kit::Sized({150, 40}, {0, 200}), color, 20);
    kit::Label(banner.gameObject(), "Text", text, kit::Sized({140, 40}), 28).shrinkToFit = true;
    banner.gameObject().SetActive(false);
    return banner;
}

void AddGameManager(el::Scene& scene) {
    scene.Instantiate(
        [](el::GameObject& go) {
            el::GameObject& confetti = go.scene().CreateObject("Confetti", &go);
            confetti.transform().SetPosition(kConfettiPosition);
            auto& effect = confetti.AddComponent<el::ParticleEffect>();
            effect.kind = el::ParticleEffect::Kind::Confetti;
            effect.duration = kConfettiSeconds;
            auto& game = go.AddComponent<GameManager>();
            game.confeti = &effect;
            game.menus = std::make_unique<MenuControllerMenus>();
            // The praise banners, on a canvas of their own above the HUD.
            el::GameObject& praise = go.scene().CreateObject("Praise", &go);
            praise.AddComponent<el::Canvas>().sortingOrder = kPraiseOrder;
            game.amazing = &PraiseBanner(praise, "Amazing", "AMAZING!", kit::palette::kPurple);
            game.perfect = &PraiseBanner(praise, "Perfect", "PERFECT!", kit::palette::kPink);
        },
        "GameManager");
}

/// A player who was away this long sees an interstitial on coming back (pacing still applies).
constexpr float kAbsenceBeforeAd = 300;

/// The longest the ad manager waits for the outside services: a configuration fetch that is never
/// answered must not leave the run without its banner and rewarded advertisements.
constexpr float kLongestWaitForServices = 10;

/// Starts the ad manager once the outside services have settled, a few frames into the run, so
/// that the pause before the first interstitial is the configured one rather than the built-in
/// default; without an answer, after kLongestWaitForServices with the default. Once the manager
/// exists (it survives scene loads) a new one is only a duplicate that goes at once.
class AdManagerStart : public el::Component {
protected:
    void Start() override { StartCoroutine(StartAtTheLatest()); }
    void Update() override {
        if (FirebaseInit::startupSettled)
            StartAdManager();
    }

private:
    el::Routine StartAtTheLatest() {
        co_await el::Wait(kLongestWaitForServices);
        StartAdManager();
    }

    void StartAdManager() {
        if (_started)
            return;
        _started = true;
        scene().Instantiate(
            [](el::GameObject& go) {
                auto& ads = go.AddComponent<AdManager>();
                ads.dontDestroyOnLoad = true;
                ads.showAdUserComesBack = true;
                ads.delayAdUserComesBack = kAbsenceBeforeAd;
            },
            "AdManager");
        scene().Destroy(gameObject());
    }

    bool _started = false;
};

/// The outside services' managers: both survive scene loads, so the services start once and the
/// pause between interstitials runs across levels. The analytics facade comes with every scene.
void AddOutsideServices(el::Scene& scene) {
    scene.Instantiate(
        [](el::GameObject& go) { go.AddComponent<FirebaseInit>().dontDestroyOnLoad = true; },
        "FirebaseInit");
    scene.Instantiate([](el::GameObject& go) { go.AddComponent<AdManagerStart>(); },
                      "AdManagerStart");
    scene.Instantiate([](el::GameObject& go) { go.AddComponent<GameAnalytics>(); },
                      "GameAnalytics");
}

void Assemble(el::Scene& scene, const Assets& assets) {
    scene.Instantiate(
        [](el::GameObject& go) {
            go.SetTag("MainCamera");
            go.AddComponent<el::Camera>();
            go.AddComponent<MyCamera>();
        },
        "Main Camera");
    AddLevelCatalogue(scene, assets);
    AddOutsideServices(scene);
    AddSoundController(scene);
    AddGameManager(scene);
    scene.Instantiate(
        [](el::GameObject& go) {
            // A short, deliberate drag moves a car: 4 % of the screen's width.
            auto& input = go.AddComponent<InputManager>();
            input.smoothness = 1;
            input.minDistance = 0.04f;
        },
        "InputManager");
    scene.Instantiate(
        [](el::GameObject& go) {
            go.AddComponent<Hint>().price = el::CurrentBuildConfig().hintPrice;
        },
        "Hint");
    AssembleInterface(scene, static_cast<int>(assets.challenges.size()));
}

/// A file of the game's own, in the data root; empty when the data root cannot be found.
std::string GameFile(const std::filesystem::path& relative) {
    std::filesystem::path root = el::FindDataRoot();
    return root.empty() ? std::string() : (root / relative).string();
}

}  // namespace

SoundController& AddSoundController(el::Scene& scene) {
    el::GameObject& object = scene.Instantiate(
        [](el::GameObject& go) {
            const SoundClips& clips = SoundClips::Shared();
            auto& music = go.AddComponent<el::AudioSource>();
            music.loop = true;
            auto& sound = go.AddComponent<SoundController>();
            sound._bgMusicSource = &music;
            sound._bgMusicClip = &clips.music;
            sound._dieClip = &clips.fail;
            sound._buttonClip = &clips.button;
            sound._winClip = &clips.win;
            sound._crashClip = &clips.crash;
            sound._carRidesClip = &clips.carRides;
        },
        "SoundController");
    return *object.GetComponent<SoundController>();
}

std::string DefaultCatalogue() {
    return GameFile("levels/catalogue.json");
}

std::string DefaultBuildConfig() {
    return GameFile("config/build.json");
}

GameContentReader::GameContentReader(const GameSetup& setup)
    : _catalogue(setup.catalogue.empty() ? DefaultCatalogue() : setup.catalogue) {
    if (!setup.levelFile.empty()) {
        auto level = LoadLevelFile(setup.levelFile);
        if (!level) {
            _failure = level.error();
            return;
        }
        _content.levels.push_back(std::make_shared<const LevelFile>(std::move(*level)));
    }
    auto catalogue = _catalogue.empty()
                         ? std::unexpected("the game's own catalogue cannot be found")
                         : LoadCatalogueFile(_catalogue);
    if (!catalogue) {
        // One level file plays without the catalogue's challenges, unless a catalogue was asked
        // for: that one must be there.
        if (setup.levelFile.empty() || !setup.catalogue.empty())
            _failure = catalogue.error();
        return;
    }
    _folder = fs::path(_catalogue).parent_path();
    if (setup.levelFile.empty())
        for (std::string& name : catalogue->levels)
            _waiting.push_back({std::move(name), false});
    for (std::string& name : catalogue->challenges)
        _waiting.push_back({std::move(name), true});
}

bool GameContentReader::Read(std::size_t files) {
    for (; files > 0 && !_failure && _next < _waiting.size(); --files, ++_next) {
        const Waiting& entry = _waiting[_next];
        std::string path = (_folder / entry.name).string();
        auto found = _loaded.find(path);
        if (found == _loaded.end()) {
            auto level = LoadLevelFile(path);
            if (!level)
                el::log::Error("{}", level.error());
            found = _loaded
                        .emplace(path, level ? std::make_shared<const LevelFile>(std::move(*level))
                                             : nullptr)
                        .first;
        }
        if (found->second)
            (entry.challenge ? _content.challenges : _content.levels).push_back(found->second);
    }
    return _failure || _next == _waiting.size();
}

std::expected<GameContent, std::string> GameContentReader::Take() {
    if (_failure)
        return std::unexpected(*_failure);
    if (_content.levels.empty())
        return std::unexpected(_catalogue + ": no playable level");
    return std::move(_content);
}

std::expected<GameContent, std::string> LoadGameContent(const GameSetup& setup) {
    GameContentReader reader(setup);
    reader.Read(std::numeric_limits<std::size_t>::max());
    return reader.Take();
}

void InstallGameScene(el::Scene& scene, GameContent content) {
    auto assets = std::make_shared<const Assets>(
        Assets{ToLevelData(content.levels, false), ToLevelData(content.challenges, true)});
    scene.SetSceneBuilder(0, [assets](el::Scene& s) { Assemble(s, *assets); });
    Assemble(scene, *assets);
}

GameSceneBuilder::GameSceneBuilder(el::Scene& scene, GameSetup setup)
    : _scene(scene), _setup(std::move(setup)) {}

std::expected<bool, std::string> GameSceneBuilder::Step() {
    if (!_reader) {
        std::string configFile = _setup.config.empty() ? DefaultBuildConfig() : _setup.config;
        if (configFile.empty())
            return std::unexpected("the game's own build configuration cannot be found");
        auto config = el::BuildConfig::Load(configFile);
        if (!config)
            return std::unexpected(config.error());
        el::InstallBuildConfig(std::move(*config));
        _reader.emplace(_setup);
        return false;
    }
    if (!_read) {
        _read = _reader->Read(kFilesPerStep);
        return false;
    }
    // The clips are synthesised once for the process, a part a step.
    if (!SoundClips::MakeSharedPart())
        return false;
    auto content = _reader->Take();
    if (!content)
        return std::unexpected(content.error());
    InstallGameScene(_scene, std::move(*content));
    if (_setup.adTestPanel) {
        el::GameObject& panel = _scene.CreateObject("AdTest");
        _scene.DontDestroyOnLoad(panel);
        panel.AddComponent<AdTest>();
    }
    return true;
}

std::expected<void, std::string> BuildGameScene(el::Scene& scene, const GameSetup& setup) {
    GameSceneBuilder builder(scene, setup);
    return TakeAllSteps(builder);
}

}  // namespace exitlane
