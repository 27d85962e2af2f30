// The scenario runner: commands, their errors, and runs that repeat to the letter.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>

#include "content/game_scene.h"
#include "headless/scenario_runner.h"
#include "platform/camera.h"

namespace exitlane {
namespace {

const std::string kLevel = TESTS_DIR "/e2e/leave-lot.json";

/// Runs `script` on a fresh engine playing the demo level; answers the output.
std::string RunScript(const std::string& script, int* code = nullptr,
                      std::string* errors = nullptr) {
    el::Engine engine;
    std::ostringstream out, err;
    ScenarioRunner runner(engine, out);
    EXPECT_TRUE(BuildGameScene(engine.scene(), {kLevel, ""}));
    std::istringstream in(script);
    int result = runner.Run(in, "test.sim", err);
    if (code)
        *code = result;
    if (errors)
        *errors = err.str();
    return out.str();
}

TEST(ScenarioRunner, TheSameScriptGivesTheSameOutputEveryTime) {
    const std::string script = "swipe car-1 +1\nseconds 1.5\ndump\nseconds 3\ndump\n";
    std::string first = RunScript(script);
    EXPECT_NE(first.find("\"driving\":true"), std::string::npos) << first;
    EXPECT_EQ(RunScript(script), first);
}

TEST(ScenarioRunner, PointerCommandsDriveTheGameLikeAFinger) {
    el::Engine engine;
    std::ostringstream out;
    ScenarioRunner runner(engine, out);
    ASSERT_TRUE(BuildGameScene(engine.scene(), {kLevel, ""}));
    el::Vec2 car = el::Camera::main(engine.scene())->WorldToScreenPoint({2, 0.6f, -3});
    for (std::string line : {fmt::format("press {} {}", car.x, car.y), std::string("frames 1"),
                             fmt::format("drag {} {}", car.x + 80, car.y), std::string("frames 1"),
                             std::string("release"), std::string("seconds 1"), std::string("dump")})
        ASSERT_EQ(runner.Execute(line), "") << line;
    EXPECT_NE(out.str().find("\"driving\":true"), std::string::npos) << out.str();
}

struct ErrorCase {
    std::string line;
    std::string error;
};

class ScriptErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, NameTheLineAndStop) {
    int code = 0;
    std::string errors;
    std::string out = RunScript("frames 1\n" + GetParam().line + "\ndump\n", &code, &errors);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(errors, "test.sim:2: " + GetParam().error + "\n");
    EXPECT_EQ(out.find("dump "), std::string::npos) << "nothing after the error runs";
}

INSTANTIATE_TEST_SUITE_P(
    ScenarioRunner, ScriptErrors,
    testing::Values(ErrorCase{"frames -1", "frames: N must be a whole number of frames"},
                    ErrorCase{"frames 2 3", "usage: frames N"},
                    ErrorCase{"seconds soon", "seconds: S must be a number of seconds"},
                    ErrorCase{"press 10", "usage: press X Y / drag X Y"},
                    ErrorCase{"drag 1 nan", "drag: X and Y must be numbers"},
                    ErrorCase{"swipe car-9 +1", "swipe: no car named \"car-9\""},
                    ErrorCase{"swipe car-1 1", "swipe: the sense must be +1 or -1"},
                    ErrorCase{"key home", "key: only \"back\" is known"},
                    ErrorCase{"jump", "unknown command \"jump\""}));

}  // namespace
}  // namespace exitlane
