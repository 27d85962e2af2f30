// The `exitlane` command's own errors: options, script files, its output and the display.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "support/exitlane_process.h"
#include "support/temp_folder.h"

namespace exitlane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Starts the game as a child process with arguments, scripts, outputs or displays that cannot
// work, and expects exit code 1 with the cause on standard error. Each test walks a table of cases
// and labels its checks with the case, since one line of assertions serves a whole table. Where
// the output itself must fail, a bash launcher spoils it and then replaces itself with the
// command. What a stopped command must not have done is checked too, through the files it would
// have left in a temporary folder.
struct BadLine {
    std::vector<std::string> args;
    /// The command at fault, as its usage names it.
    std::string command;
    /// What is wrong.
    std::string error;
};

TEST(CommandLine, ABadOptionOrArgumentExitsOneWithTheUsageOfItsCommand) {
    // The error text is the part of the message that names the fault. In `screenshot --level-file
    // a.json` the fault is what is left out, so the message must name `--out`; in `play --size` it
    // is the option that lacks its value. With no command in front, `--bogus` belongs to
    // `exitlane` itself.
    const BadLine cases[] = {
        {{"sim", "--bogus"}, "exitlane sim", "--bogus"},
        {{"sim", "--screen"}, "exitlane sim", "--screen"},
        {{"sim", "one.sim", "two.sim"}, "exitlane sim", "two.sim"},
        {{"sim", "--consent", "maybe"}, "exitlane sim", "--consent"},
        {{"bot", "--consent", "yes"}, "exitlane bot", "--consent"},
        {{"play", "--bogus"}, "exitlane play", "--bogus"},
        {{"play", "--size"}, "exitlane play", "--size"},
        {{"screenshot", "--level-file", "a.json"}, "exitlane screenshot", "--out"},
        {{"screenshot", "--out", "a.png", "--bogus"}, "exitlane screenshot", "--bogus"},
        {{"levels", "check", "--bogus"}, "exitlane levels check", "--bogus"},
        {{"--bogus"}, "exitlane", "--bogus"},
    };
    for (const BadLine& c : cases) {
        ExitlaneRun run = RunExitlane(c.args);
        EXPECT_EQ(run.code, 1) << c.command << ": " << run.err;
        // The colon pins the whole name: an error from the top level, "exitlane: ...", would not
        // pass for one from "exitlane sim".
        EXPECT_THAT(run.err, StartsWith(c.command + ": ")) << c.command;
        EXPECT_THAT(run.err, HasSubstr(c.error)) << c.command;
        EXPECT_THAT(run.err, HasSubstr("Usage: ")) << c.command;
    }
    // Help that was asked for is no error: the usage goes to standard output with code 0, where
    // the cases above have it on standard error with code 1.
    ExitlaneRun help = RunExitlane({"sim", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: "));
}

TEST(CommandLine, AScriptThatIsAFolderIsRefused) {
    el::testing::TempFolder temp;
    std::string folder = temp.path().string();
    // The picture would land inside the folder given as the script, so the last check can tell
    // whether the screenshot stopped before writing it.
    const std::vector<std::string> commands[] = {
        {"sim", folder},
        {"screenshot", "--after-script", folder, "--out", folder + "/never.png"},
    };
    for (const auto& args : commands) {
        ExitlaneRun run = RunExitlane(args);
        EXPECT_EQ(run.code, 1) << args[0];
        EXPECT_THAT(run.err, HasSubstr("cannot read " + folder + ": it is a folder")) << args[0];
    }
    EXPECT_FALSE(fs::exists(temp.path() / "never.png"));
}

TEST(CommandLine, AReportOrDumpThatCannotBeWrittenExitsOneAndGoesNowhereElse) {
    // Both messages are compared whole further down, so one more line on standard error fails the
    // case. The sim names `<stdin>` because its script arrives there.
    const std::string simError = "<stdin>: its output could not be written\n";
    const std::string botError =
        "exitlane bot: the report could not be written to standard output; stopped\n";
    // Each output fails in its own way: /dev/full reports a full disk, a closed descriptor is
    // invalid, and a pipe without a reader gives EPIPE. The last needs SIGPIPE ignored, which
    // survives `exec`; otherwise the signal would kill the bot before it could report. `wait $!`
    // lets the reader exit first, so that no write can slip into the pipe.
    struct Case {
        std::string name;
        std::string command;
        /// What the shell does to standard output before it starts the command.
        std::string output;
        std::string error;
    } cases[] = {
        {"sim to a full disk", "sim", "exec > /dev/full;", simError},
        {"sim with its output closed", "sim", "exec >&-;", simError},
        {"bot to a full disk", "bot", "exec > /dev/full;", botError},
        {"bot with its output closed", "bot", "exec >&-;", botError},
        {"bot into a pipe whose reader has gone, SIGPIPE ignored", "bot",
         "trap '' PIPE; exec > >(exec true); wait $!;", botError},
    };
    for (const Case& c : cases) {
        el::testing::TempFolder temp;
        fs::path data = temp.path() / "data", script = temp.path() / "dump.sim";
        std::ofstream(script) << "dump\nframes 2\ndump\n";
        std::vector<std::string> args{c.command, "--consent", "agree", "--data-dir", data.string()};
        if (c.command == "bot")
            args.insert(args.end(), {"--levels", "1-20"});
        // The sim reads its script on standard input, so that no file of its own is open before
        // the log file.
        std::string input = c.command == "sim" ? script.string() : "/dev/null";
        // `bash -c` hands the words after its script on as `$0` and `$@`, here the command and its
        // arguments. The `exec` puts the command in the shell's place, so the exit code is the
        // command's own.
        ExitlaneRun run = RunExitlane(
            args, {.launcher = {"bash", "-c", c.output + " exec \"$0\" \"$@\" < " + input}});
        EXPECT_EQ(run.code, 1) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err, c.error) << c.name;
        // Not the player's log either, which would take the closed output's place.
        std::ifstream log(data / "exitlane.log");
        // A log that was never made reads as empty text, which passes both checks below.
        std::ostringstream logged;
        logged << log.rdbuf();
        EXPECT_THAT(logged.str(), Not(HasSubstr("dump {"))) << c.name;
        EXPECT_THAT(logged.str(), Not(HasSubstr("swipes"))) << c.name;
        if (c.command == "bot") {
            // It stopped after the first level, whose line could not be written: one level was
            // started (each start sets "last_level").
            std::ifstream analytics(data / "analytics.jsonl");
            int started = 0;
            for (std::string line; std::getline(analytics, line);)
                started += line.find("\"last_level\"") != std::string::npos;
            EXPECT_EQ(started, 1) << c.name;
        }
    }
}

TEST(CommandLine, PlayNamesTheDisplayItCouldNotOpen) {
    el::testing::TempFolder temp;
    // An entry with `=` sets a variable and a bare name removes it, as the last case shows.
    // XDG_RUNTIME_DIR points at the temporary folder, where no Wayland socket called nowhere-9
    // exists.
    struct Case {
        std::vector<std::string> environment;
        std::string error;
    } cases[] = {
        {{"DISPLAY=:987", "WAYLAND_DISPLAY"},
         "no display to open a window on: DISPLAY=:987 cannot be opened"},
        {{"DISPLAY=:987", "WAYLAND_DISPLAY=nowhere-9", "XDG_RUNTIME_DIR=" + temp.path().string()},
         "no display to open a window on: DISPLAY=:987 or WAYLAND_DISPLAY=nowhere-9 cannot be "
         "opened"},
        {{"DISPLAY", "WAYLAND_DISPLAY"},
         "no display to open a window on (DISPLAY or WAYLAND_DISPLAY is not set)"},
    };
    for (Case& c : cases) {
        // A driver chosen in the tester's own environment, such as SDL's dummy one, could open
        // without a display, so the variable is removed in each case.
        c.environment.push_back("SDL_VIDEODRIVER");
        ExitlaneRun run = RunExitlane({"play", "--data-dir", (temp.path() / "data").string()},
                                      {.environment = c.environment});
        EXPECT_EQ(run.code, 1) << c.error;
        // The line end closes the message: the first case, which names DISPLAY alone, cannot pass
        // with more text after it.
        EXPECT_THAT(run.err, HasSubstr("exitlane play: " + c.error + "\n"));
    }
}

}  // namespace
}  // namespace exitlane::testing
