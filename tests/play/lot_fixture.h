#pragma once
// A small lot built in code: the game's scene around a level described by a LevelFile, so that
// cars, walls, waypoints and the exit are put together as in the game, with play on.

#include <gtest/gtest.h>

#include <string>

#include "content/game_scene.h"
#include "content/level_builder.h"
#include "engine/engine.h"
#include "flow/game_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "play/car.h"
#include "play/input_manager.h"
#include "support/outside_services.h"

namespace exitlane::testing {

inline CarEntry MakeCar(std::string name, el::Vec3 position, float yaw) {
    CarEntry car;
    car.name = std::move(name);
    car.box = {{position.x, 0.6f, position.z}, yaw, {1.8f, 1.2f, 3.6f}};
    car.move = (yaw == 90 || yaw == 270) ? MoveTypes::Horizontal : MoveTypes::Vertical;
    return car;
}

inline PlacedBox MakeBox(el::Vec3 position, el::Vec3 size) {
    return {{position.x, 0.6f, position.z}, 0, size};
}

class Lot : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    el::Engine engine;
    LevelFile level;
    el::GameObject* levelObject = nullptr;

    Lot() {
        engine.input().SetScreenSize(1080, 1920);
        testing_support::AnswerAgreementCard();
        level.camera = CameraView{{0, 34, -15}, {0, 0, 0}, 42};
        level.finish = MakeBox({0, 0, 200}, {1, 1, 1});  // far away unless a test moves it
    }

    /// Assembles the game's scene around the level described in `level` so far, lets the game
    /// manager build it, and starts play.
    void Build() {
        InstallGameScene(engine.scene(), {{std::make_shared<const LevelFile>(level)}, {}});
        Frames(2);  // the first frame starts the build, which takes one frame more
        levelObject = engine.scene().FindObject("Level");
        GameManager::Instance()->StartButton();
    }

    Car& CarNamed(const std::string& name) {
        for (Car* car : engine.scene().FindObjectsOfType<Car>())
            if (car->gameObject().name == name)
                return *car;
        ADD_FAILURE() << "no car " << name;
        return *engine.scene().FindObjectOfType<Car>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace exitlane::testing
