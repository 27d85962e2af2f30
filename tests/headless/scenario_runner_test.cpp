// The scenario runner on an engine with no game: its own commands, the commands and dump fields
// added to it, and its errors.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "headless/scenario_runner.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/service_slot.h"

namespace el {
namespace {

/// A runner on an empty scene, its clock fixed at 2024-03-05T13:05:09.
class Runner : public testing::Test {
protected:
    // Declared ahead of the engine and the runner, so the fixed clock is in place before they are
    // made and goes back after they are gone.
    ScopedInstall<Clock> _clock{
        std::make_unique<ManualClock>(*ParseIsoDateTime("2024-03-05T13:05:09"))};

    /// Runs `script`; answers the exit code, the output in `out` and the errors in `errors`.
    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in, "test.sim", errors);
    }

    Engine engine;
    std::ostringstream out, errors;
    // Comes after the engine and the stream it is given, as members are made in the order of their
    // declaration.
    ScenarioRunner runner{engine, out};
};

TEST_F(Runner, DumpsTheFieldsAddedBetweenTheTimeAndTheClock) {
    int calls = 0;
    // The field is a function run at each dump, not a stored value, so the two dumps show 1 and
    // then 2.
    runner.AddDumpField("calls", [&] { return ++calls; });
    runner.AddDumpField("list", [] { return nlohmann::ordered_json::array({"a", 1}); });
    // Thirty frames of 1/60 s make 0.5 s, and `seconds 0.5` adds thirty more, up to frame 60 at
    // 1.0. `clock +60` moves only the wall clock, by one minute, and the frames leave that clock
    // alone.
    ASSERT_EQ(Run("frames 30\ndump\nseconds 0.5\nclock +60\ndump\n"), 0) << errors.str();
    EXPECT_EQ(out.str(),
              "dump {\"frame\":30,\"time\":0.5,\"calls\":1,\"list\":[\"a\",1],"
              "\"clock\":\"2024-03-05T13:05:09\"}\n"
              "dump {\"frame\":60,\"time\":1.0,\"calls\":2,\"list\":[\"a\",1],"
              "\"clock\":\"2024-03-05T13:06:09\"}\n");
}

TEST_F(Runner, AnAddedCommandGetsItsWordsAndMayStepFrames) {
    std::vector<std::vector<std::string>> calls;
    runner.AddCommand("hop", [&](std::span<const std::string> args) {
        calls.emplace_back(args.begin(), args.end());
        runner.Frames(3);
        return Scenario::Result();
    });
    // Repeated spaces count as one gap and `#` ends the line's words, so the first call gets two
    // words and the second an empty list.
    ASSERT_EQ(Run("hop  over   the # a comment\nhop\n"), 0) << errors.str();
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"over", "the"}, {}}));
    // Two calls of three frames each; frames stepped from inside a command count like those of the
    // script.
    EXPECT_EQ(engine.time().frameCount(), 6);
}

TEST_F(Runner, AnAddedCommandReplacesOneOfTheSameName) {
    runner.AddCommand("frames", [](std::span<const std::string>) -> Scenario::Result {
        return std::unexpected("no");
    });
    // An error returned by a command ends the run with 2, and the runner puts the script's name
    // and the line in front of its text.
    EXPECT_EQ(Run("frames 1\n"), 2);
    EXPECT_EQ(errors.str(), "test.sim:1: no\n");
}

TEST_F(Runner, PointerCommandsReachTheInputOnTheNextFrame) {
    // The press only waits in the input until a frame is stepped; without `frames 1` the button
    // would not yet read as down.
    ASSERT_EQ(Run("press 10 20\nframes 1\n"), 0) << errors.str();
    EXPECT_TRUE(engine.input().GetMouseButtonDown(0));
    EXPECT_EQ(engine.input().mousePosition(), (Vec2{10, 20}));
    // Drag and release fall into the same frame, which must show both the new position and the
    // button going up.
    ASSERT_EQ(Run("drag 30 40.5\nrelease\nframes 1\n"), 0) << errors.str();
    EXPECT_TRUE(engine.input().GetMouseButtonUp(0));
    EXPECT_EQ(engine.input().mousePosition(), (Vec2{30, 40.5f}));
}

TEST_F(Runner, LogLinesAreWrittenInOrderWithTheDumps) {
    runner.AddCommand("say", [](std::span<const std::string> args) {
        log::Warning("said {}", args[0]);
        return Scenario::Result();
    });
    ASSERT_EQ(Run("say one\ndump\nsay two\n"), 0);
    EXPECT_EQ(out.str(),
              "log warning said one\n"
              "dump {\"frame\":0,\"time\":0.0,\"clock\":\"2024-03-05T13:05:09\"}\n"
              "log warning said two\n");
}

TEST_F(Runner, AByteOrderMarkIsSkippedAtTheStartOnly) {
    // The literal is split because a hex escape takes in every hex digit that follows: the `f` of
    // `frames` would become part of `\xBF`.
    ASSERT_EQ(Run("\xEF\xBB\xBF"
                  "frames 2\n"),
              0)
        << errors.str();
    EXPECT_EQ(engine.time().frameCount(), 2);
    EXPECT_EQ(Run("frames 1\n\xEF\xBB\xBF"
                  "frames 2\n"),
              2);
}

TEST_F(Runner, AnOutputThatCannotBeWrittenEndsTheRun) {
    // On Linux this device opens normally but fails every write for lack of space.
    std::ofstream full("/dev/full");
    ScenarioRunner toFull(engine, full);
    std::istringstream script("dump\nframes 1\ndump\n");
    // Failed output answers 1, unlike the 2 of a script error, and its message names no line.
    EXPECT_EQ(toFull.Run(script, "test.sim", errors), 1);
    EXPECT_EQ(errors.str(), "test.sim: its output could not be written\n");
}

struct ErrorCase {
    std::string line;
    // Without the script's name and line number, which the test puts in front.
    std::string error;
};

class ScriptErrors : public Runner, public testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptErrors, NameTheLineAndStop) {
    runner.AddCommand("fail", [](std::span<const std::string>) -> Scenario::Result {
        return std::unexpected("failed");
    });
    EXPECT_EQ(Run("frames 1\n" + GetParam().line + "\ndump\n"), 2);
    EXPECT_EQ(errors.str(), "test.sim:2: " + GetParam().error + "\n");
    EXPECT_EQ(out.str().find("dump "), std::string::npos) << "nothing after the error runs";
}

// The two limits are the same day: 86400 seconds at 60 frames each are 5184000 frames, so 5184001
// is the first count refused. The long word stays under 64 KiB and so gets as far as the command
// lookup. It is cut at 40 bytes, counted before escaping: 9 up to the `J`, then 31 of the `x`. The
// last case is one byte over the line limit.
INSTANTIATE_TEST_SUITE_P(
    ScenarioRunner, ScriptErrors,
    testing::Values(
        ErrorCase{"frames -1", "frames: N must be a whole number of frames"},
        ErrorCase{"frames 2 3", "usage: frames N"},
        ErrorCase{"frames 5184001", "frames: N must be at most 5184000 (a day of game time)"},
        ErrorCase{"frames 2147483647", "frames: N must be at most 5184000 (a day of game time)"},
        ErrorCase{"seconds soon", "seconds: S must be a number of seconds"},
        ErrorCase{"seconds 86400.01", "seconds: S must be at most 86400 (a day of game time)"},
        ErrorCase{"seconds 1e300", "seconds: S must be at most 86400 (a day of game time)"},
        ErrorCase{"press 10", "usage: press X Y / drag X Y"},
        ErrorCase{"drag 1 nan", "drag: X and Y must be numbers"},
        ErrorCase{"key home", "key: only \"back\" is known"},
        ErrorCase{"clock 60", "clock: +S must be a number of seconds to move forward"},
        ErrorCase{"clock +-1e9", "clock: +S must be a number of seconds to move forward"},
        ErrorCase{"clock +nan", "clock: +S must be a number of seconds to move forward"},
        ErrorCase{"clock +inf", "clock: +S must be a number of seconds to move forward"},
        ErrorCase{"dump now", "usage: dump"}, ErrorCase{"fail", "failed"},
        ErrorCase{"jump", "unknown command \"jump\""},
        // a long word is cut short and its control bytes escaped
        ErrorCase{"ju\x01mp\x1b[2J" + std::string(60000, 'x'),
                  "unknown command \"ju\\x01mp\\x1b[2J" + std::string(31, 'x') + "\"..."},
        ErrorCase{std::string(65537, 'x'), "line is longer than 64 KiB"}));

TEST_F(Runner, AScriptThatDoesNotEndInLinesOrCannotBeReadIsAnError) {
    std::string script(65536, 'x');  // a comment line of exactly 64 KiB
    script.front() = '#';
    script += "\nframes 1\n";
    ASSERT_EQ(Run(script), 0) << "a line of 64 KiB is read" << errors.str();
    struct Case {
        const char* file;
        // The first input never ends a line, so only the length limit stops the reading; the
        // second is a directory, which opens here but cannot be read.
        std::string error;
    } cases[] = {
        {"/dev/zero", "test.sim:1: line is longer than 64 KiB\n"},
        {"/", "test.sim:1: cannot be read\n"},
    };
    for (const Case& c : cases) {
        std::ifstream in(c.file);
        ASSERT_TRUE(in) << c.file;
        // Empties the text of the previous run, as the stream is shared by the whole test.
        errors.str("");
        EXPECT_EQ(runner.Run(in, "test.sim", errors), 2) << c.file;
        EXPECT_EQ(errors.str(), c.error);
    }
}

}  // namespace
}  // namespace el
