// `exitlane screenshot`: the real binary renders a frame, after a scenario script when given.

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "content/game_scene.h"
#include "content/ui_kit.h"
#include "engine/engine.h"
#include "headless/scenario_runner.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/particles.h"
#include "platform/ui_canvas.h"
#include "scenario/scenario_commands.h"
#include "support/exitlane_process.h"
#include "support/outside_services.h"
#include "support/picture_check.h"
#include "support/xvfb.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and judges it from outside, by its exit status or
// signal, its messages, the files it leaves and the pixels it draws. Two tests also need to know
// where something lies on the screen: one replays the same script in this process to find the
// crash, the other finds a car by its colour and presses that point in the `sim` command. Files go
// to a folder per process that is removed after each test, so a test can list the folder and
// account for each name in it.
class ScreenshotCommandTest : public XvfbTest {
protected:
    // A skip in the base SetUp returns from that function alone, hence the check here. TearDown
    // runs after a skip too, and an empty _folder tells it that there is nothing to remove.
    void SetUp() override {
        XvfbTest::SetUp();
        if (IsSkipped())
            return;
        _folder = fs::temp_directory_path() / ("exitlane-shot-" + std::to_string(getpid()));
        fs::create_directories(_folder);
    }
    void TearDown() override {
        if (!_folder.empty())
            fs::remove_all(_folder);
    }

    /// Runs `exitlane screenshot` with `arguments`; its exit status.
    int Screenshot(const std::string& arguments) {
        // The shell splits `arguments` at spaces, so flags and values come in one string. Both
        // output streams go to out.txt, which the next call overwrites.
        std::string command = "SDL_AUDIODRIVER=dummy " EXITLANE_BINARY
                              " screenshot --consent agree " +
                              arguments + " >" + (_folder / "out.txt").string() + " 2>&1";
        int status = std::system(command.c_str());
        // std::system gives a wait status, not the exit code: an exit with 2 usually arrives as
        // 512. A shell ended by a signal has no exit code and gives -1, which matches no expected
        // status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path _folder;
};

/// Where the crash burst of the script plays on a screen of that size, from the same script run
/// headless.
std::optional<el::Vec2> CrashOnScreen(const std::string& level, const std::string& script,
                                      int width, int height) {
    testing_support::AnswerAgreementCard();
    el::Engine engine;
    // Must be the size of the screenshot, since the point returned is looked up in its pixels.
    engine.input().SetScreenSize(width, height);
    std::ostringstream ignored;
    el::ScenarioRunner runner(engine, ignored);
    if (!BuildGameScene(engine.scene(), {.levelFile = level}))
        return std::nullopt;
    AddGameScenarioCommands(runner);
    std::ifstream in(script);
    if (runner.Run(in, script, ignored) != 0)
        return std::nullopt;
    // Takes the first effect still playing when the script ends, so the script has to stop while
    // the burst is on and no other effect plays.
    for (auto* effect : engine.scene().FindObjectsOfType<el::ParticleEffect>())
        if (effect->isPlaying())
            return el::Camera::main(engine.scene())
                ->WorldToScreenPoint(effect->transform().position());
    return std::nullopt;
}

// Runs from 0 to 765, so the 150 asked of the flash is 50 a channel on average.
int Brightness(Rgb p) {
    return p.r + p.g + p.b;
}

// The two shots differ in the script alone, so the unscripted one gives the brightness of the same
// spot without the crash.
TEST_F(ScreenshotCommandTest, DrawsTheCrashBurstAfterTheScript) {
    const std::string level = EXITLANE_SOURCE_DIR "/levels/003.json";
    const std::string script = TESTS_DIR "/desktop/crash.sim";
    fs::path rest = _folder / "rest.png", crash = _folder / "crash.png";
    ASSERT_EQ(Screenshot("--level-file " + level + " --size 270x480 --out " + rest.string()), 0);
    ASSERT_EQ(Screenshot("--level-file " + level + " --size 270x480 --out " + crash.string() +
                         " --after-script " + script),
              0);
    auto before = ReadPng(rest.string()), after = ReadPng(crash.string());
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->width, 270);
    EXPECT_EQ(after->height, 480);
    auto burst = CrashOnScreen(level, script, 270, 480);
    ASSERT_TRUE(burst) << "the script makes no crash";
    // The flash lights up the crash point.
    EXPECT_GT(Brightness(PixelAtScreenPoint(*after, *burst)),
              Brightness(PixelAtScreenPoint(*before, *burst)) + 150);
}

TEST_F(ScreenshotCommandTest, FailsClearlyAndWritesNothing) {
    fs::path out = _folder / "never.png";
    // The first line is a good command, so the error arises with the script already under way.
    std::ofstream(_folder / "bad.sim") << "frames 2\nfly away\n";
    std::string level =
        " --level-file " EXITLANE_SOURCE_DIR "/levels/003.json --out " + out.string();
    struct Case {
        const char* name;
        std::string arguments;
        int status;
    } cases[] = {
        {"a script error", level + " --after-script " + (_folder / "bad.sim").string(), 2},
        {"a missing script", level + " --after-script " + (_folder / "none.sim").string(), 1},
        {"a missing level",
         " --level-file " + (_folder / "none.json").string() + " --out " + out.string(), 1},
        {"a bad size", level + " --size 0x480", 1},
    };
    // All cases share one `out`, so a file left by one fails those after it as well.
    for (const Case& c : cases) {
        EXPECT_EQ(Screenshot(c.arguments), c.status) << c.name;
        EXPECT_FALSE(fs::exists(out)) << c.name;
    }
}

/// The names in `folder`, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is read in no fixed order, and the tests compare whole listings.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ShotOf(const fs::path& out) {
    return {"screenshot", "--level-file", EXITLANE_SOURCE_DIR "/levels/003.json",
            "--size",     "90x160",       "--out",
            out.string()};
}

// The type has to be found out before anything is opened for writing: a plain open would follow
// the link into the victim, and on a pipe without a reader it would block.
TEST_F(ScreenshotCommandTest, RefusesAnOutThatIsNotARegularFileAndLeavesItAlone) {
    std::ofstream(_folder / "victim") << "the player's file";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"a pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, fs::file_type::fifo},
        {"a link to a file",
         [this](const fs::path& p) { fs::create_symlink(_folder / "victim", p); },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        fs::path out = _folder / c.name;
        c.make(out);
        // Taken after the obstacle is made, so the later comparison shows a temporary file left
        // behind as well as a lost entry.
        std::vector<std::string> before = Listing(_folder);
        ExitlaneRun run = RunExitlane(ShotOf(out));
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_THAT(run.err,
                    ::testing::HasSubstr("exitlane screenshot: cannot write " + out.string() +
                                         ": it exists and is not a regular file"))
            << c.name;
        // symlink_status looks at the link itself; status would follow it and report a regular
        // file.
        EXPECT_EQ(fs::symlink_status(out).type(), c.type) << c.name;
        EXPECT_EQ(Listing(_folder), before) << c.name;
    }
    std::ifstream victim(_folder / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "the player's file");
}

TEST_F(ScreenshotCommandTest, StatsCountTheDrawsOfTheSceneAndOfTheInterfaceApart) {
    // The 40-car lot of the benchmarks, on its menu: one draw per kind of mesh and per picture.
    ExitlaneRun run = RunExitlane({"screenshot", "--consent", "agree", "--level-file",
                                   EXITLANE_SOURCE_DIR "/bench/frame_desktop_40_cars.json", "--out",
                                   (_folder / "lot.png").string(), "--stats"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The zeros stay when the output lacks a line, and the checks for more than 0 then fail.
    long sceneDraws = 0, sceneTriangles = 0, interfaceDraws = 0, interfaceTriangles = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // sscanf stops at the first letter that does not match and stores nothing, so each line
        // can be tried against both formats.
        std::sscanf(line.c_str(), "scene: %ld draw calls, %ld triangles", &sceneDraws,
                    &sceneTriangles);
        std::sscanf(line.c_str(), "interface: %ld draw calls, %ld triangles", &interfaceDraws,
                    &interfaceTriangles);
    }
    EXPECT_GT(sceneDraws, 0) << run.out;
    // One draw per car would already make 40, so this fails once the cars are no longer drawn
    // together. The next check counts 12 triangles to a box, two for each of six sides.
    EXPECT_LT(sceneDraws, 40) << run.out;
    EXPECT_GT(sceneTriangles, 40 * 12) << "forty cars of a box each at least";
    EXPECT_GT(interfaceDraws, 0) << run.out;
    EXPECT_LT(interfaceDraws, 20) << run.out;
    EXPECT_EQ(interfaceTriangles % 2, 0) << "the interface is quads";
}

TEST_F(ScreenshotCommandTest, TheTemporaryFileFollowsNoLinkPlantedBesideTheOut) {
    std::ofstream(_folder / "victim") << "the player's file";
    fs::path out = _folder / "shot.png";
    // The link occupies a name that a temporary file for shot.png could take. Writing through it
    // would change the victim; the listing at the end expects the link still there and no further
    // file.
    fs::create_symlink(_folder / "victim", _folder / "shot.png.tmp");
    ExitlaneRun run = RunExitlane(ShotOf(out));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(ReadPng(out.string()));
    std::ifstream victim(_folder / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "the player's file");
    EXPECT_EQ(Listing(_folder), (std::vector<std::string>{"shot.png", "shot.png.tmp", "victim"}));
}

// In the second case sh applies the limit and then becomes the program: after -c, the first
// argument is $0 and the rest are $@. The limit would normally kill the writer with SIGXFSZ;
// ignoring that signal, which exec preserves, turns it into a failed write that the program can
// report.
TEST_F(ScreenshotCommandTest, AFailedWriteIsSaidAndLeavesNoPartialFile) {
    struct Case {
        const char* name;
        fs::path out;
        std::vector<std::string> launcher;
        std::string cause;
    } cases[] = {
        {"a missing folder", _folder / "missing" / "shot.png", {}, "No such file or directory"},
        // Files may hold at most 1 KiB: the picture's bytes do not fit.
        {"a full disk",
         _folder / "shot.png",
         {"sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""},
         "File too large"},
    };
    for (const Case& c : cases) {
        ExitlaneRun run = RunExitlane(ShotOf(c.out), {.launcher = c.launcher});
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_THAT(run.err, ::testing::HasSubstr("exitlane screenshot: cannot write " +
                                                  c.out.string() + ": " + c.cause))
            << c.name;
        // Empty means no partial picture, no temporary file and no missing folder created on the
        // way.
        EXPECT_EQ(Listing(_folder), std::vector<std::string>{}) << c.name;
    }
}

// Thirty days at a second or two each take 30 to 60 seconds, so the signal after three seconds
// finds the script still running. The process must end by the signal itself, not by an ordinary
// exit.
TEST_F(ScreenshotCommandTest, InterruptAndTerminateStopIt) {
    std::ofstream script(_folder / "long.sim");
    for (int day = 0; day < 30; ++day)  // each day of game time takes a second or two
        script << "seconds 86400\n";
    // Closed before the program starts, so that it reads the whole script.
    script.close();
    for (int signal : {SIGTERM, SIGINT}) {
        std::vector<std::string> args = ShotOf(_folder / "never.png");
        args.insert(args.end(), {"--after-script", (_folder / "long.sim").string()});
        ExitlaneProcess shot(args);
        std::this_thread::sleep_for(std::chrono::seconds(3));  // into the script's day
        ::kill(shot.pid(), signal);
        ExitlaneRun run = shot.Wait(std::chrono::seconds(30));
        EXPECT_EQ(run.signal, signal) << strsignal(signal) << ": " << run.err;
        EXPECT_FALSE(fs::exists(_folder / "never.png"));
    }
}

/// The middle, in picture pixels from the top-left, of the pixels that look like `colour` in the
/// rows between the HUD and the banner; nullopt when there are none.
std::optional<el::Vec2> WhereDrawn(const el::render::Picture& picture, el::Color colour) {
    // The interface's rooms are scaled to the picture's size before they are cut off, so that HUD
    // and banner pixels of a similar colour cannot pull the middle away from the car.
    float scale = el::Canvas::ScaleFactor(picture.width, picture.height);
    int top = static_cast<int>(kit::kHudRoom * scale);
    int bottom = picture.height - static_cast<int>(kit::kBannerRoom * scale);
    // The sums can pass 16,777,216, beyond which a float no longer holds every whole number.
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (LooksLike(PixelAt(picture, x, y), colour)) {
                sumX += x, sumY += y, ++count;
            }
    if (count == 0)
        return std::nullopt;
    return el::Vec2{static_cast<float>(sumX / count), static_cast<float>(sumY / count)};
}

// Ties drawing and picking together over upright and wide screens. Both runs begin with the same
// commands at the same size, so the car should stand where the picture shows it when the press
// comes. At 540x960, a car found 300 pixels from the top is pressed at 660 from the bottom and
// dragged 54 to the right.
TEST_F(ScreenshotCommandTest, APressWhereTheScreenshotDrewACarPicksThatCarInTheSim) {
    const std::string level = EXITLANE_SOURCE_DIR "/levels/001.json";
    constexpr el::Color kCar1{0xe8 / 255.0f, 0x4a / 255.0f, 0x5f / 255.0f, 1};  // car-1, across
    const std::string start = "frames 2\nclick Main/_startButton\nframes 30\n";
    std::ofstream(_folder / "start.sim") << start;
    for (auto [width, height] :
         {std::pair{540, 960}, {1080, 2340}, {2340, 1080}, {1536, 2048}, {1280, 800}}) {
        std::string size = fmt::format("{}x{}", width, height);
        fs::path shot = _folder / (size + ".png");
        ExitlaneRun drawn = RunExitlane({"screenshot", "--consent", "agree", "--level-file", level,
                                         "--size", size, "--after-script",
                                         (_folder / "start.sim").string(), "--out", shot.string()});
        ASSERT_EQ(drawn.code, 0) << drawn.err;
        auto picture = ReadPng(shot.string());
        ASSERT_TRUE(picture);
        auto car = WhereDrawn(*picture, kCar1);
        ASSERT_TRUE(car) << "car-1 is not in the " << size << " picture";
        // The sim counts from the bottom-left; a drag of a tenth of the width across moves it.
        el::Vec2 press{car->x, static_cast<float>(height) - car->y};
        // The frames between the commands let the game take in the press, the drag and the release
        // one after the other; dump comes last to show the outcome.
        std::ofstream(_folder / "press.sim")
            << start
            << fmt::format("press {} {}\nframes 1\ndrag {} {}\nframes 2\nrelease\nframes 1\ndump\n",
                           press.x, press.y, press.x + width / 10.0f, press.y);
        ExitlaneRun played = RunExitlane({"sim", "--consent", "agree", "--level-file", level,
                                          "--screen", size, (_folder / "press.sim").string()});
        ASSERT_EQ(played.code, 0) << played.err;
        // Takes the last dump and skips the five characters of "dump ". The parser accepts nothing
        // but white space after the JSON, so the dump must end the output.
        std::string dump = played.out.substr(played.out.rfind("dump ") + 5);
        nlohmann::json state = nlohmann::json::parse(dump);
        // Stays false when the dump has no car-1, so a missing car fails too. Either flag counts
        // as a picked car.
        bool moved = false;
        for (const auto& c : state["cars"])
            if (c["name"] == "car-1")
                moved = c["moving"].get<bool>() || c["driving"].get<bool>();
        EXPECT_TRUE(moved) << "a press at " << car->x << "," << car->y << " of the " << size
                           << " picture";
    }
}

}  // namespace
}  // namespace exitlane::testing
