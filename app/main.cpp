// The `exitlane` command: plays the game, renders a screenshot of it, runs it headless through a
// scenario script, checks and makes levels, or plays them with a bot.

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <iostream>
#include <optional>

#include "bot_command.h"
#include "levels_command.h"
#include "play_command.h"
#include "progress_command.h"
#include "screenshot_command.h"
#include "sim_command.h"

namespace {

/// Reads the command line into the options. Answers the exit code when the command is done with
/// it: 0 after --help, 1 after a bad option or argument, which is said on standard error with
/// the usage of the command at fault.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e);
        // The command at fault is the last one named on the line.
        const CLI::App* command = &app;
        std::string parents, name = "exitlane";
        while (!command->get_subcommands().empty()) {
            command = command->get_subcommands().back();
            parents = name;
            name += " " + command->get_name();
        }
        std::cerr << name << ": " << e.what() << "\n\n" << command->help(parents);
        return 1;
    }
}

/// Fills each of the standard descriptors 0-2 that the caller left closed, so that no file the
/// game opens later (its log, say) takes that number and receives what is meant for the stream. It
/// is /dev/null opened the other way round to the stream's use (input for writing, the outputs for
/// reading): using the stream still fails, so that a report that cannot be written is seen.
void FillClosedStandardStreams() {
    // Filled in order, each takes the lowest free number: its own.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
}

}  // namespace

int main(int argc, char** argv) {
    FillClosedStandardStreams();
    CLI::App app{"Exit Lane: swipe the cars out of the lot."};
    app.set_version_flag("--version", "exitlane " EXITLANE_VERSION);
    app.require_subcommand(0, 1);

    exitlane::SimOptions sim;
    CLI::App* simCommand = exitlane::AddSimCommand(app, sim);
    exitlane::PlayOptions play;
    exitlane::AddPlayCommand(app, play);
    exitlane::ScreenshotOptions shot;
    CLI::App* shotCommand = exitlane::AddScreenshotCommand(app, shot);
    exitlane::BotOptions bot;
    CLI::App* botCommand = exitlane::AddBotCommand(app, bot);
    exitlane::LevelsOptions levels;
    CLI::App* levelsCommand = exitlane::AddLevelsCommand(app, levels);
    exitlane::ProgressOptions progress;
    CLI::App* progressCommand = exitlane::AddProgressCommand(app, progress);

    if (auto code = ParseCommandLine(app, argc, argv))
        return *code;

    if (*simCommand)
        return exitlane::RunSim(sim);
    if (*shotCommand)
        return exitlane::RunScreenshot(shot);
    if (*botCommand)
        return exitlane::RunBot(bot);
    if (*levelsCommand)
        return exitlane::RunLevels(*levelsCommand, levels);
    if (*progressCommand)
        return exitlane::RunProgress(*progressCommand, progress);
    return exitlane::RunPlay(play);
}
