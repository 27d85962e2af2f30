// The real game in a real window: started under a private X server, played with xdotool, looked
// at through its screenshots.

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
#include "desktop/camera_fit.h"
#include "engine/engine.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "support/picture_check.h"
#include "support/xvfb.h"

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
};

Landmarks Locate() {
    el::Engine engine;
    engine.input().SetScreenSize(kWidth, kHeight);
    EXPECT_TRUE(BuildGameScene(engine.scene(), {.levelFile = kLevel}));
    for (int i = 0; i < 5; ++i)
        engine.Frame(1.0 / 60);
    el::desktop::CameraFitter().Fit(engine.scene());
    el::Camera* camera = el::Camera::main(engine.scene());
    Landmarks out;
    for (auto* mesh : engine.scene().FindObjectsOfType<el::MeshRenderer>()) {
        el::Vec3 at = mesh->transform().position();
        if (mesh->gameObject().name == "car-1") {
            out.car = camera->WorldToScreenPoint(at);
            out.carColour = mesh->color;
        } else if (mesh->model == el::MeshModel::Lot) {
            // Inside the lot, in its margin nearest the viewer, clear of the car.
            out.lot = camera->WorldToScreenPoint(at - el::Vec3{0, 0, mesh->size.z * 0.4f});
            out.lotColour = mesh->color;
        }
    }
    return out;
}

/// Runs a command line through the shell; its exit status.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

class RunningGame {
public:
    explicit RunningGame(const fs::path& folder) : _shot(folder / "shot.png") {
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
        _started =
            posix_spawn(&_pid, EXITLANE_BINARY, nullptr, nullptr, argv.data(), envp.data()) == 0;
    }
    ~RunningGame() {
        if (_started && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    bool started() const { return _started; }

    /// Asks the game for a screenshot of its next frame and reads it.
    std::optional<el::desktop::Picture> Screenshot() {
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
    bool _started = false;
    bool _reaped = false;
};

int CarLikePixels(const el::desktop::Picture& picture, el::Color car) {
    int n = 0;
    for (int y = 0; y < picture.height; y += 2)
        for (int x = 0; x < picture.width; x += 2)
            n += LooksLike(PixelAt(picture, x, y), car);
    return n;
}

using DesktopSmokeTest = XvfbTest;

TEST_F(DesktopSmokeTest, ASwipeInTheRealWindowMovesTheCar) {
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

    // The game builds its level on its first frames; the window may show a frame before that.
    auto before = game.Screenshot();
    for (int tries = 0; before && tries < 20 &&
                        !LooksLike(PixelAtScreenPoint(*before, where.car), where.carColour);
         ++tries)
        before = game.Screenshot();
    ASSERT_TRUE(before) << "no screenshot before the swipe";
    ASSERT_EQ(before->width, kWidth);
    ASSERT_EQ(before->height, kHeight);
    EXPECT_GT(DistinctColours(*before), 50) << "the picture is blank";
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*before, where.lot), where.lotColour));
    EXPECT_TRUE(LooksLike(PixelAtScreenPoint(*before, where.car), where.carColour));
    int carPixels = CarLikePixels(*before, where.carColour);
    EXPECT_GT(carPixels, 20);

    // Press on the car and drag along its lane (it faces +x, to the right on screen).
    int x = static_cast<int>(where.car.x), y = kHeight - static_cast<int>(where.car.y);
    std::string swipe = "xdotool search --name '^Exit Lane$' mousemove --window %1 " +
                        std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 mousedown 1";
    for (int step = 1; step <= 6; ++step)
        swipe += " sleep 0.03 mousemove --window %1 " + std::to_string(x + 25 * step) + " " +
                 std::to_string(y);
    swipe += " sleep 0.05 mouseup 1";
    ASSERT_EQ(Shell(swipe), 0);

    // A loaded machine draws slowly, and the game's time runs no faster than its frames: look
    // again until the car has left its bay, for a few seconds at most.
    std::optional<el::desktop::Picture> after;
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

    EXPECT_EQ(game.Quit(), 0);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace exitlane::testing
