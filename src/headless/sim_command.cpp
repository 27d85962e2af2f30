/*
 * Sets up one headless game run from its options and plays a script on it. The screen, script and
 * clock options are checked first; then the clock is installed, the engine and runner are made,
 * the data folder is opened and the scene is built. A failed step prints its reason to standard
 * error and ends with 1; after that the runner's answer is the exit code.
 */
#include "headless/sim_command.h"

#include <charconv>
#include <fstream>
#include <iostream>

#include "content/game_scene.h"
#include "headless/scenario_runner.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/prefs.h"

namespace exitlane {

// Splits at the first "x": "1080x1920" gives 1080 and 1920, while "10x20x30" fails because "20x30"
// is not read to its end. When only the height is bad, `width` has already been written.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto parse = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= 16384;
    };
    return parse(std::string_view(text).substr(0, x), width) &&
           parse(std::string_view(text).substr(x + 1), height);
}

int RunSim(const SimOptions& options) {
    int width, height;
    if (!ParseScreenSize(options.screen, width, height)) {
        std::cerr << "exitlane sim: --screen must look like 1080x1920\n";
        return 1;
    }
    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::cerr << "exitlane sim: cannot read " << options.script << '\n';
            return 1;
        }
    }

    // The sim's clock stands still unless the script moves it, so runs repeat to the letter.
    el::SystemClock system;
    el::Ticks start = system.LocalNow();
    if (!options.clock.empty()) {
        auto given = el::ParseIsoDateTime(options.clock);
        if (!given) {
            std::cerr << "exitlane sim: --clock must look like 2024-03-05T13:05:09\n";
            return 1;
        }
        start = *given;
    }
    // A given start time gets offset 0, so the machine's time zone plays no part in that run.
    el::InstallClock(std::make_unique<el::ManualClock>(
        start, options.clock.empty() ? system.UtcOffset(system.UtcNow()) : 0));

    el::Engine engine;
    engine.input().SetScreenSize(width, height);
    ScenarioRunner runner(engine, std::cout);
    // The store must be open before the scene's managers load the player's data.
    if (!options.dataDir.empty() &&
        !(el::CreateDataFolder(options.dataDir) && el::OpenPreferenceStore(options.dataDir))) {
        std::cerr << "exitlane sim: cannot keep the player's data in " << options.dataDir << '\n';
        return 1;
    }
    auto built = BuildGameScene(engine.scene(), {options.levelFile, options.catalogue});
    if (!built) {
        std::cerr << "exitlane sim: " << built.error() << '\n';
        return 1;
    }
    // `file` was opened before any setup, so an unreadable script ends the run before a data
    // folder is created.
    std::istream& script = options.script.empty() ? std::cin : file;
    return runner.Run(script, options.script.empty() ? "<stdin>" : options.script, std::cerr);
}

}  // namespace exitlane
