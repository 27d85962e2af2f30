// The level's camera: the lot fills the room between the HUD and the banner on every screen
// shape, and a press where a car is drawn picks that car.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "content/game_scene.h"
#include "content/level_builder.h"
#include "content/ui_kit.h"
#include "headless/scenario_runner.h"
#include "levels/level_file.h"
#include "persistence/data_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/service_slot.h"
#include "platform/ui_canvas.h"
#include "play/car.h"
#include "play/input_manager.h"
#include "scenario/scenario_commands.h"
#include "support/outside_services.h"

namespace exitlane {
namespace {

struct Screen {
    const char* name;
    int width, height;
};

constexpr Screen kScreens[] = {
    {"window", 540, 960},   {"phone at 3x", 1080, 2340}, {"phone sideways", 2340, 1080},
    {"tablet", 1536, 2048}, {"desktop", 1280, 800},
};

/// A new player's game on one level, started from the main menu.
class Game {
public:
    Game(const std::string& level, int width, int height) : _runner(_engine, _ignored) {
        DataManager::Reset();
        _engine.input().SetScreenSize(width, height);
        testing_support::AnswerAgreementCard();
        EXPECT_TRUE(BuildGameScene(_engine.scene(), {.levelFile = level}));
        AddGameScenarioCommands(_runner);
        _runner.Frames(2);
        EXPECT_TRUE(_runner.Execute("click Main/_startButton").has_value());
        _runner.Frames(30);
    }

    el::Scene& scene() { return _engine.scene(); }
    el::Engine& engine() { return _engine; }
    el::ScenarioRunner& runner() { return _runner; }
    el::Camera& camera() { return *el::Camera::main(_engine.scene()); }

    /// The name of the car that a press at `pixel` picks, or "none".
    std::string PickAt(el::Vec2 pixel) {
        InputManager& input = *scene().FindObjectsOfType<InputManager>().front();
        input.Reset();
        scene().input().QueuePress(pixel);
        _runner.Frames(1);
        std::string picked = input.currentCar ? input.currentCar->gameObject().name : "none";
        scene().input().QueueRelease();
        _runner.Frames(1);
        return picked;
    }

    /// The screen rectangle (origin bottom-left) that the lot's pavement and cars cover.
    std::pair<el::Vec2, el::Vec2> LotOnScreen() {
        el::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (el::MeshRenderer* mesh : scene().FindObjectsOfType<el::MeshRenderer>()) {
            bool car = mesh->gameObject().GetComponent<Car>() != nullptr;
            if (mesh->model != el::MeshModel::Lot && !car)
                continue;
            el::Mat4 toWorld = mesh->transform().localToWorld();
            el::Vec3 h = mesh->size / 2;
            for (float x : {-h.x, h.x})
                for (float y : {-h.y, h.y})
                    for (float z : {-h.z, h.z}) {
                        el::Vec2 p = camera().WorldToScreenPoint(toWorld.TransformPoint({x, y, z}));
                        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
                    }
        }
        return {low, high};
    }

private:
    // Fresh preferences and outside services for the run, put back after its scene is gone.
    el::ScopedInstall<el::PreferenceStore> _prefs{nullptr};
    testing_support::FreshOutsideServices _outside;
    el::Engine _engine;
    std::ostringstream _ignored;
    el::ScenarioRunner _runner;
};

std::string Level(const char* name) {
    return std::string(EXITLANE_SOURCE_DIR "/levels/") + name;
}

TEST(LevelCamera, TheLotFillsTheRoomBetweenHudAndBannerOnEveryScreen) {
    for (const char* level :
         {"ordinary/001.json", "ordinary/030.json", "ordinary/060.json", "challenges/01.json"})
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(fmt::format("{} on the {}", level, screen.name));
            Game game(Level(level), screen.width, screen.height);
            el::Rect room = kit::LotRoom(screen.width, screen.height);
            auto [low, high] = game.LotOnScreen();
            // Clear of the HUD, the start button, the banner and the edges...
            EXPECT_GE(low.x, room.x - 1);
            EXPECT_LE(high.x, room.x + room.width + 1);
            EXPECT_GE(low.y, room.y - 1);
            EXPECT_LE(high.y, room.y + room.height + 1);
            // ...and filling the room along the side that binds.
            float fill = std::max((high.x - low.x) / room.width, (high.y - low.y) / room.height);
            EXPECT_GT(fill, 0.9f);
            // The level's line of sight is kept: the camera came closer, it did not turn.
            CameraView authored = CameraFor(*LoadLevelFile(Level(level)));
            el::Vec3 sight = (authored.target - authored.position).Normalized();
            EXPECT_GT(el::Dot(game.camera().transform().forward(), sight), 0.9999f);
            EXPECT_FLOAT_EQ(game.camera().fieldOfView, authored.fov);
        }
}

TEST(LevelCamera, FitsAgainWhenTheScreenChangesShape) {
    Game game(Level("ordinary/030.json"), 540, 960);
    game.scene().input().SetScreenSize(2340, 1080);
    game.runner().Frames(1);
    auto [low, high] = game.LotOnScreen();
    el::Rect room = kit::LotRoom(2340, 1080);
    EXPECT_GE(low.y, room.y - 1);
    EXPECT_LE(high.y, room.y + room.height + 1);
    EXPECT_GE(low.x, room.x - 1);
    EXPECT_LE(high.x, room.x + room.width + 1);
    EXPECT_GT((high.y - low.y) / room.height, 0.9f);
}

/// A press at the picture of a world point.
struct Press {
    const char* what;
    el::Vec3 at;
    const char* picks;
};

TEST(LevelCamera, APressWhereACarIsDrawnPicksThatCar) {
    // The test lot: car-1 and car-2 stand across the lot at z = -4 with a gap between them, the
    // others along it; every car is 1.8 wide, 3.6 long and 1.2 high (car-3 is a truck).
    const Press presses[] = {
        {"on car-1's roof", {-4, 1.2f, -4}, "car-1"},
        {"on car-2's roof", {1, 1.2f, -4}, "car-2"},
        {"on car-4's roof", {-1, 1.2f, 1}, "car-4"},
        {"on car-6's roof", {2, 1.2f, 5}, "car-6"},
        {"near car-1's far end", {-4 + 1.5f, 1.2f, -4}, "car-1"},
        {"near car-4's near end", {-1, 1.2f, 1 - 1.5f}, "car-4"},
        {"off car-4's side", {-1 + 0.8f, 1.2f, 1}, "car-4"},
        {"between car-1 and car-2", {-1.5f, 0, -4}, "none"},
        {"in front of car-2", {1, 0, -5.6f}, "none"},
        {"beside car-4", {0.6f, 0, 1}, "none"},
    };
    for (const Screen& screen : kScreens) {
        Game game(EXITLANE_SOURCE_DIR "/levels/003.json", screen.width, screen.height);
        for (const Press& press : presses)
            EXPECT_EQ(game.PickAt(game.camera().WorldToScreenPoint(press.at)), press.picks)
                << press.what << " on the " << screen.name;
    }
}

}  // namespace
}  // namespace exitlane
