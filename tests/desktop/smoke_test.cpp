// The real game in a real window: started under a private X server, played through its menus with
// xdotool, looked at through its screenshots.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "content/game_scene.h"
#include "content/ui_kit.h"
#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/ui_button.h"
#include "platform/ui_layout.h"
#include "platform/ui_rect_transform.h"
#include "support/picture_check.h"
#include "support/xvfb.h"
#include "ui/menu_controller.h"

extern char** environ;

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kWidth = 540, kHeight = 960;
const std::string kLevel = TESTS_DIR "/e2e/leave-lot.json";

/// Where things are on the window's screen, worked out in a headless copy of the same scene.
struct Landmarks {
    el::Vec2 car, lot;
    el::Color carColour, lotColour;
    /// The main menu's start button and a point of its face; on the level-complete card, a point
    /// of the card and one of its next button's face.
    el::Vec2 start, startFace, card, next;
};

/// The paper of the cards and the face of the next button.
constexpr el::Color kCardColour = exitlane::kit::palette::kPaper;
constexpr el::Color kNextColour = exitlane::kit::palette::kGreen;

/// A point just inside the left edge of a component's rectangle, half way up.
el::Vec2 InsideLeftEdge(const el::Component& component) {
    el::Rect rect = el::ui::ScreenRect(component);
    return {rect.x + rect.width * 0.06f, rect.y + rect.height * 0.55f};
}

Landmarks Locate() {
    el::Engine engine;
    engine.input().SetScreenSize(kWidth, kHeight);
    EXPECT_TRUE(BuildGameScene(engine.scene(), {.levelFile = kLevel}));
    for (int i = 0; i < 60; ++i)  // the level is built and the main menu has slid in
        engine.Frame(1.0 / 60);
    el::Camera* camera = el::Camera::main(engine.scene());
    Landmarks out;
    for (auto* mesh : engine.scene().FindObjectsOfType<el::MeshRenderer>()) {
        el::Vec3 at = mesh->transform().position();
        if (mesh->gameObject().name == "car-1") {
            out.car = camera->WorldToScreenPoint(at);
            out.carColour = mesh->color;
        } else if (mesh->model == el::MeshModel::Lot) {
            // Inside the lot, in its far margin (the near one is under the start button), clear
            // of the car.
            out.lot = camera->WorldToScreenPoint(at + el::Vec3{0, 0, mesh->size.z * 0.45f});
            out.lotColour = mesh->color;
        }
    }
    MenuController& menus = *MenuController::Instance();
    el::Button& start = *menus.GetMenu(MenuType::Main)->GetButton("_startButton");
    out.start = el::ui::ScreenCenter(start);
    out.startFace = InsideLeftEdge(start);
    menus.OpenMenu(MenuType::CompleteStageMenu);
    for (int i = 0; i < 60; ++i)  // the card pops in
        engine.Frame(1.0 / 60);
    Menu& complete = *menus.GetMenu(MenuType::CompleteStageMenu);
    for (const auto& child : complete.gameObject().children())
        if (child->name == "Card")
            out.card = InsideLeftEdge(*child->GetComponent<el::RectTransform>());
    out.next = InsideLeftEdge(*complete.GetButton("_nextStageButton"));
    return out;
}

/// Runs a command line through the shell; its exit status.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

class RunningGame {
public:
    explicit RunningGame(const fs::path& folder) : _shot(folder / "shot.png") {
        // A player who has answered the agreement card already, so that the main menu is on top.
        std::string data = (folder / "data").string();
        _seeded = Shell(std::string(EXITLANE_BINARY) + " sim --consent agree --data-dir '" + data +
                        "' /dev/null >/dev/null 2>&1") == 0;
        std::vector<std::string> env{"SDL_AUDIODRIVER=dummy",
                                     "EXITLANE_SCREENSHOT=" + _shot.string()};
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        std::vector<std::string> args{EXITLANE_BINARY, "play",       "--level-file",
                                      kLevel,          "--data-dir", (folder / "data").string()};
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (auto& s : v)
                p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        auto argv = pointers(args), envp = pointers(env);
        _started = _seeded && posix_spawn(&_pid, EXITLANE_BINARY, nullptr, nullptr, argv.data(),
                                          envp.data()) == 0;
    }
    ~RunningGame() {
        if (_started && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    bool started() const { return _started; }

    /// Asks the game for a screenshot of its next frame and reads it.
    std::optional<el::render::Picture> Screenshot() {
        fs::remove(_shot);
        kill(_pid, SIGUSR1);
        for (auto waited = 0ms; waited < 5000ms; waited += 20ms) {
            if (fs::exists(_shot))
                return ReadPng(_shot.string());
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

    /// Asks the game to end (as closing the window does) and waits: its exit status, or -1 when
    /// it did not end in time or ended by a signal.
    int Quit() {
        kill(_pid, SIGTERM);
        for (auto waited = 0ms; waited < 5000ms; waited += 20ms) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

private:
    fs::path _shot;
    pid_t _pid = 0;
    bool _seeded = false;
    bool _started = false;
    bool _reaped = false;
};

int CarLikePixels(const el::render::Picture& picture, el::Color car) {
    int n = 0;
    for (int y = 0; y < picture.height; y += 2)
        for (int x = 0; x < picture.width; x += 2)
            n += LooksLike(PixelAt(picture, x, y), car);
    return n;
}

using DesktopSmokeTest = XvfbTest;

/// Runs xdotool on the game's window (`%1` in `actions`); its exit status.
int OnWindow(const std::string& actions) {
    return Shell("xdotool search --name '^Exit Lane$' " + actions);
}

/// xdotool's window coordinates of a screen point.
std::string At(el::Vec2 point) {
    return std::to_string(static_cast<int>(point.x)) + " " +
           std::to_string(kHeight - static_cast<int>(point.y));
}

TEST_F(DesktopSmokeTest, StartFromTheMainMenuSwipeTheCarOutAndSeeTheLevelComplete) {
    Landmarks where = Locate();
    fs::path folder = fs::temp_directory_path() / ("exitlane-smoke-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    RunningGame game(folder);
    ASSERT_TRUE(game.started());
    ASSERT_EQ(Shell("timeout 10 xdotool search --sync --name '^Exit Lane$' > " +
                    (folder / "window").string()),
              0)
        << "the window did not appear";

    // The game builds its level and opens the main menu on its first frames; the window may
    // show a frame before that.
    auto before = game.Screenshot();
    for (int tries = 0; before && tries < 20 &&
                        !(LooksLike(PixelAtScreenPoint(*before, where.car), where.carColour) &&
                          LooksLike(PixelAtScreenPoint(*before, where.startFace), kNextColour));
         ++tries)
        before = game.Screenshot();
    ASSERT_TRUE(before) << "no screenshot before the swipe";
    ASSERT_EQ(before->width, kWidth);
    ASSERT_EQ(before->height, kHeight);
    EXPECT_GT(DistinctColours(*before), 50) << "the picture is blank";
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*before, where.lot), where.lotColour));
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*before, where.car), where.carColour));
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*before, where.startFace), kNextColour))
        << "no start button";
    int carPixels = CarLikePixels(*before, where.carColour);
    EXPECT_GT(carPixels, 20);

    ASSERT_EQ(OnWindow("mousemove --window %1 " + At(where.start) +
                       " sleep 0.1 mousedown 1 sleep 0.05 mouseup 1 sleep 0.2"),
              0);

    // Press on the car and drag along its lane (it faces +x, to the right on screen).
    std::string swipe = "mousemove --window %1 " + At(where.car) + " sleep 0.1 mousedown 1";
    for (int step = 1; step <= 6; ++step)
        swipe += " sleep 0.03 mousemove --window %1 " + At(where.car + el::Vec2{25.0f * step, 0});
    swipe += " sleep 0.05 mouseup 1";
    ASSERT_EQ(OnWindow(swipe), 0);

    // A loaded machine draws slowly, and the game's time runs no faster than its frames: look
    // again until the car has left its bay, for a few seconds at most.
    std::optional<el::render::Picture> after;
    for (int look = 0; look < 10; ++look) {
        std::this_thread::sleep_for(300ms);
        after = game.Screenshot();
        ASSERT_TRUE(after) << "no screenshot after the swipe";
        if (!LooksLike(PixelAtScreenPoint(*after, where.car), where.carColour))
            break;
    }
    EXPECT_FALSE(LooksLike(PixelAtScreenPoint(*after, where.car), where.carColour))
        << "the car is still in its bay";
    EXPECT_GT(CarLikePixels(*after, where.carColour), carPixels / 2) << "the car has vanished";
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*after, where.lot), where.lotColour));

    // The car drives the road to the exit; the level-complete card follows 1.5 s later.
    std::optional<el::render::Picture> won;
    for (int look = 0; look < 40; ++look) {
        std::this_thread::sleep_for(300ms);
        won = game.Screenshot();
        ASSERT_TRUE(won) << "no screenshot after the win";
        if (LooksLike(PixelAtScreenPoint(*won, where.card), kCardColour) &&
            LooksLike(PixelAtScreenPoint(*won, where.next), kNextColour))
            break;
    }
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*won, where.card), kCardColour))
        << "no level-complete card";
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*won, where.next), kNextColour))
        << "no next button on the card";

    EXPECT_EQ(game.Quit(), 0);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace exitlane::testing
