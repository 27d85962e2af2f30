/*
 * Runs the game without a window, driven by a scenario script from a file or standard input.
 * Screen size, script and start time are checked before the engine is made, so a bad option stops
 * the run early. The Face then carries a manual clock and a fixed screen size in place of window
 * callbacks. Once StartGame succeeds the game's commands are added to the runner, the script runs,
 * and the saving is finished whatever the script's result was.
 */
#include "sim_command.h"

#include <iostream>

#include "consent_option.h"
#include "headless/scenario_runner.h"
#include "platform/clock.h"
#include "scenario/scenario_commands.h"
#include "startup.h"

namespace exitlane {

CLI::App* AddSimCommand(CLI::App& app, SimOptions& options) {
    CLI::App* command =
        app.add_subcommand("sim", "Run the game headless through a scenario script");
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    command->add_option("--catalogue", options.catalogue, "Level catalogue to play");
    command->add_option("--level-file", options.levelFile, "Play this one level file");
    command->add_option("--config", options.configFile, "Build configuration file");
    command->add_option("--screen", options.screen, "Screen size in pixels, WIDTHxHEIGHT");
    command->add_option("--clock", options.clock, "Local start time, 2024-03-05T13:05:09");
    AddConsentOption(*command, options.consent);
    command->add_option("script", options.script, "Scenario script (standard input when absent)");
    return command;
}

int RunSim(const SimOptions& options) {
    auto screen = ParseScreenSize("--screen", options.screen, "1080x1920");
    if (!screen) {
        std::cerr << "exitlane sim: " << screen.error() << '\n';
        return 1;
    }
    std::ifstream file;
    if (!options.script.empty()) {
        auto opened = OpenScript(options.script);
        if (!opened) {
            std::cerr << "exitlane sim: " << opened.error() << '\n';
            return 1;
        }
        file = std::move(*opened);
    }

    // The sim's clock stands still unless the script moves it, so runs repeat to the letter.
    el::SystemClock system;
    // Without --clock the run starts at the machine's present local time, so only a run given
    // --clock has the same start each time.
    el::Ticks start = system.LocalNow();
    if (!options.clock.empty()) {
        auto given = el::ParseIsoDateTime(options.clock);
        if (!given) {
            std::cerr << "exitlane sim: --clock " << given.error() << '\n';
            return 1;
        }
        start = *given;
    }

    el::Engine engine;
    // The log's lines are part of the sim's output; with a data folder they go to its log too.
    el::ScenarioRunner runner(engine, std::cout);
    LogSinks sinks;
    // Filled member by member: g++ 12 at -O3 takes the aggregate's clean-up path for a use of an
    // uninitialised string.
    Face face;
    face.dataFolder = options.dataDir;
    face.setup = {.levelFile = options.levelFile,
                  .catalogue = options.catalogue,
                  .config = options.configFile};
    // A given --clock goes with a UTC offset of 0, so the machine's time zone has no part in the
    // run; otherwise the machine's current offset accompanies its local time.
    face.clock = std::make_unique<el::ManualClock>(
        start, options.clock.empty() ? system.UtcOffset(system.UtcNow()) : 0);
    // Used as it stands, because this face sets no openWindow whose answer would replace it.
    face.screen = *screen;
    face.consent = options.consent;
    auto started = StartGame(engine, sinks, std::move(face));
    if (!started) {
        std::cerr << "exitlane sim: " << started.error() << '\n';
        return 1;
    }
    // The commands must be known to the runner before Run reads a script that uses them.
    AddGameScenarioCommands(runner);
    // `file` was opened above only when a script was named; the same test picks the name shown in
    // error messages, "<stdin>" for standard input.
    std::istream& script = options.script.empty() ? std::cin : file;
    int code = runner.Run(script, options.script.empty() ? "<stdin>" : options.script, std::cerr);
    // Runs after a script error too. A failed save takes precedence: a script that ended with 2
    // then exits with 1.
    if (auto saved = FinishSaving(); !saved) {
        std::cerr << "exitlane sim: " << saved.error() << '\n';
        return 1;
    }
    return code;
}

}  // namespace exitlane
