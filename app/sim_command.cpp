#include "sim_command.h"

#include <fmt/format.h>

#include <iostream>

#include "consent_option.h"
#include "content/game_scene.h"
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
    int width, height;
    if (!ParseScreenSize(options.screen, width, height)) {
        std::cerr << fmt::format(
            "exitlane sim: --screen must look like 1080x1920, each side from 1 to {}\n",
            kMaxScreenSide);
        return 1;
    }
    std::ifstream file;
    if (!options.script.empty() && !OpenScript(options.script, file, "exitlane sim"))
        return 1;

    // The sim's clock stands still unless the script moves it, so runs repeat to the letter.
    el::SystemClock system;
    el::Ticks start = system.LocalNow();
    if (!options.clock.empty()) {
        auto given = el::ParseIsoDateTime(options.clock);
        if (!given) {
            std::cerr << "exitlane sim: --clock " << given.error() << '\n';
            return 1;
        }
        start = *given;
    }
    el::InstallClock(std::make_unique<el::ManualClock>(
        start, options.clock.empty() ? system.UtcOffset(system.UtcNow()) : 0));

    el::Engine engine;
    engine.input().SetScreenSize(width, height);
    // The log's lines are part of the sim's output; with a data folder they go to its log too.
    el::ScenarioRunner runner(engine, std::cout);
    LogSinks sinks;
    // The store must be open before the scene's managers load the player's data.
    if (!options.dataDir.empty() && !OpenDataFolder(options.dataDir, sinks, "exitlane sim"))
        return 1;
    ApplyConsentOption(options.consent);
    auto built =
        BuildGameScene(engine.scene(), {options.levelFile, options.catalogue, options.configFile});
    if (!built) {
        std::cerr << "exitlane sim: " << built.error() << '\n';
        return 1;
    }
    InstallOutsideServices(options.dataDir);
    AddGameScenarioCommands(runner);
    std::istream& script = options.script.empty() ? std::cin : file;
    int code = runner.Run(script, options.script.empty() ? "<stdin>" : options.script, std::cerr);
    return FinishSaving("exitlane sim") ? code : 1;
}

}  // namespace exitlane
