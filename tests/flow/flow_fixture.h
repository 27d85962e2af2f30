#pragma once
// The game's own scene around a catalogue of small levels, for a player whose data lives in a
// fresh in-memory store, with the local clock stopped and the milestones kept in memory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/game_scene.h"
#include "core/level_events.h"
#include "engine/engine.h"
#include "flow/game_manager.h"
#include "flow/level_generator.h"
#include "persistence/data_manager.h"
#include "platform/attribution.h"
#include "platform/build_config.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/service_slot.h"
#include "platform/ui_text.h"
#include "play/car.h"
#include "play/lot_fixture.h"
#include "support/outside_services.h"

namespace exitlane::testing {

/// Runs `action` in its next per-frame step, as a button pressed during a frame would.
class DuringFrame : public el::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (auto run = std::exchange(action, nullptr))
            run();
    }
};

class FlowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    FlowTest() {
        testing_support::AnswerAgreementCard();
        DataManager::Reset();
        auto attribution = std::make_unique<el::LocalAttribution>();
        milestones = attribution.get();
        el::InstallAttribution(std::move(attribution));
        el::BuildConfig config;
        config.attribution = {"start1", "over22", "done33", "upup44"};
        el::InstallBuildConfig(config);
        engine.input().SetScreenSize(1080, 1920);
    }
    ~FlowTest() override { DataManager::Reset(); }

    /// A level of two parked cars side by side in one lane, the exit far away.
    static LevelFile TwoCars() {
        LevelFile level;
        level.camera = CameraView{{0, 34, -15}, {0, 0, 0}, 42};
        level.cars = {MakeCar("left", {-4, 0, 0}, 90), MakeCar("right", {4, 0, 0}, 90)};
        level.finish = MakeBox({0, 0, 200}, {1, 1, 1});
        return level;
    }

    /// The game's scene with `levels` ordinary levels and `challenges` challenges, all alike, on
    /// the session's current level once the game manager has built it and its car manager has
    /// collected the cars.
    void Build(int levels = 20, int challenges = 5) {
        GameContent content;
        content.levels.assign(levels, std::make_shared<const LevelFile>(TwoCars()));
        content.challenges.assign(challenges, std::make_shared<const LevelFile>(TwoCars()));
        InstallGameScene(engine.scene(), std::move(content));
        // The first frame starts the build, which makes the level on the second; the level's
        // car manager collects the cars on the third.
        Frames(3);
    }

    /// Loads the scene again, as a level transition does, and waits until the new game manager
    /// has built the session's level.
    void Reload() {
        engine.scene().LoadScene(0);
        Frames(4);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    /// Calls `action` during the next frame's per-frame steps.
    void InNextFrame(std::function<void()> action) {
        if (!_driver)
            _driver = &engine.scene().CreateObject("driver").AddComponent<DuringFrame>();
        _driver->action = std::move(action);
        Frames(1);
    }

    GameManager& game() { return *GameManager::Instance(); }
    LevelGenerator& catalogue() { return *LevelGenerator::Instance(); }
    static UserSessionModel& session() { return DataManager::Session(); }
    std::vector<Car*> cars() { return engine.scene().FindObjectsOfType<Car>(); }

    /// Every car reports that it reached the exit, as the exit volume makes it.
    void AllCarsReachTheExit() {
        for (Car* car : cars())
            car->OnReached.Raise();
    }

    /// The text shown by the first display with this tag.
    std::string Text(const char* tag) {
        el::GameObject* object = engine.scene().FindObjectWithTag(tag);
        return object ? object->GetComponent<el::Text>()->text : "<none>";
    }

    // Ahead of the engine, so that the scene is gone before they go back.
    el::ScopedInstall<el::Clock> _clock{
        std::make_unique<el::ManualClock>(*el::ParseIsoDateTime("2024-03-05T13:05:09"), 0)};
    el::ScopedInstall<el::PreferenceStore> _prefs{el::PreferenceStore::OpenInMemory()};
    el::ScopedInstall<el::BuildConfig> _config{nullptr};
    testing_support::FreshOutsideServices _services;
    el::Engine engine;
    el::LocalAttribution* milestones = nullptr;

private:
    DuringFrame* _driver = nullptr;
};

/// Counts the raises of the game manager's three level events while it lives.
struct LevelEvents {
    struct Start {
        int level;
        bool challenge;
        std::string from;
        bool operator==(const Start&) const = default;
    };
    struct Level {
        int level;
        bool challenge;
        bool operator==(const Level&) const = default;
    };
    std::vector<Start> starts;
    std::vector<Level> passes, failures;

    LevelEvents()
        : _start(exitlane::LevelEvents::OnStart.Subscribe(
              [this](int level, bool challenge, std::string from) {
                  starts.push_back({level, challenge, std::move(from)});
              })),
          _pass(exitlane::LevelEvents::OnLevelPass.Subscribe([this](int level, bool challenge) {
              passes.push_back({level, challenge});
          })),
          _fail(exitlane::LevelEvents::OnLevelFailed.Subscribe([this](int level, bool challenge) {
              failures.push_back({level, challenge});
          })) {}
    ~LevelEvents() {
        exitlane::LevelEvents::OnStart.Unsubscribe(_start);
        exitlane::LevelEvents::OnLevelPass.Unsubscribe(_pass);
        exitlane::LevelEvents::OnLevelFailed.Unsubscribe(_fail);
    }

private:
    int _start, _pass, _fail;
};

}  // namespace exitlane::testing
