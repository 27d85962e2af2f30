#include "levels_command.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "content/game_scene.h"
#include "content/level_check.h"
#include "content/level_puzzle.h"
#include "content/level_writer.h"

namespace exitlane {

namespace {

int Check(const LevelsOptions& options) {
    std::vector<LevelCheck> checks;
    // Catalogue levels are named as the catalogue names them, other files as given.
    std::filesystem::path folder;
    if (options.files.empty()) {
        std::string catalogue = options.catalogue.empty() ? DefaultCatalogue() : options.catalogue;
        checks = CheckCatalogue(catalogue);
        folder = std::filesystem::path(catalogue).parent_path();
    }
    for (const std::string& file : options.files)
        checks.push_back(CheckLevelFile(file));

    std::cout << fmt::format("{:<20} {:>8} {:>6} {:>5} {:>7} {:>9}  {}\n", "level", "vehicles",
                             "swipes", "chain", "blocked", "solve ms", "result");
    int failed = 0;
    double total = 0, slowest = 0;
    for (const LevelCheck& check : checks) {
        const puzzle::Solution& s = check.solution;
        bool solved = s.Solved();
        std::cout << fmt::format(
            "{:<20} {:>8} {:>6} {:>5} {:>7} {:>9.3f}  {}\n",
            folder.empty() ? check.file
                           : std::filesystem::path(check.file).lexically_relative(folder).string(),
            check.vehicles, solved ? std::to_string(s.swipes) : "-",
            solved ? std::to_string(s.longestChain) : "-", s.blockedAtStart,
            check.solveMilliseconds, check.Passed() ? "ok" : "error");
        for (const std::string& error : check.errors)
            std::cout << "  error: " << error << '\n';
        failed += !check.Passed();
        total += check.solveMilliseconds;
        slowest = std::max(slowest, check.solveMilliseconds);
    }
    std::cout << fmt::format("{} levels, {} with errors; solved in {:.3f} ms, slowest {:.3f} ms\n",
                             checks.size(), failed, total, slowest);
    return failed ? 1 : 0;
}

int Generate(const LevelsOptions& options) {
    auto generated = puzzle::Generate(options.request);
    if (!generated) {
        std::cerr << "exitlane levels generate: " << generated.error() << '\n';
        return 1;
    }
    const puzzle::Solution& s = generated->solution;
    std::string text =
        LevelText(LevelOfGrid(generated->grid, s.swipes, options.look, options.barrier));
    if (options.out.empty()) {
        std::cout << text;
    } else {
        std::ofstream file(options.out, std::ios::binary | std::ios::trunc);
        if (!(file << text) || !file.flush()) {
            std::cerr << "exitlane levels generate: " << options.out << ": cannot be written\n";
            return 1;
        }
    }
    std::cerr << fmt::format(
        "vehicles {}, fewest swipes {}, longest chain {}, blocked at start {}\n",
        generated->grid.vehicles.size(), s.swipes, s.longestChain, s.blockedAtStart);
    return 0;
}

}  // namespace

CLI::App* AddLevelsCommand(CLI::App& app, LevelsOptions& options) {
    CLI::App* levels = app.add_subcommand("levels", "Check the level catalogue or make levels");
    levels->require_subcommand(1);

    CLI::App* check = levels->add_subcommand("check", "Check level files and their solutions");
    check->add_option("--catalogue", options.catalogue, "Catalogue to check (the game's own)");
    check->add_option("files", options.files, "Level files to check instead of a catalogue");

    CLI::App* generate = levels->add_subcommand("generate", "Make a solvable level file");
    puzzle::LevelRequest& r = options.request;
    generate->add_option("--columns", r.columns, "Lot width in cells")->capture_default_str();
    generate->add_option("--rows", r.rows, "Lot depth in cells")->capture_default_str();
    generate->add_option("--vehicles", r.vehicles, "Cars and trucks")->capture_default_str();
    generate->add_option("--trucks", r.trucks, "How many of them are trucks");
    generate->add_option("--walls", r.walls, "Walled cells on the lot's edges along the road");
    generate->add_option("--islands", r.islands, "Walled blocks inside the lot");
    generate->add_option("--notches", r.notches, "Walled blocks cut from the lot's corners");
    generate->add_option("--road", r.road.sides, "Sides the road runs along, 2 to 4")
        ->capture_default_str();
    const std::map<std::string, puzzle::Corner> corners{{"ne", puzzle::Corner::NorthEast},
                                                        {"nw", puzzle::Corner::NorthWest},
                                                        {"sw", puzzle::Corner::SouthWest},
                                                        {"se", puzzle::Corner::SouthEast}};
    generate->add_option("--exit", r.road.exit, "Corner where the road leaves: ne, nw, sw, se")
        ->transform(CLI::CheckedTransformer(corners, CLI::ignore_case));
    generate->add_flag("--clockwise", r.road.clockwise, "The road runs round the lot clockwise");
    generate->add_flag("--straight", r.road.straight,
                       "The road runs straight on past the exit's corner");
    generate->add_option("--chain", r.chain, "Longest blocking chain wished for");
    generate->add_option("--blocked", r.blocked, "Vehicles blocked at the start wished for");
    generate->add_flag("--safe", r.safe, "No swipe can end in a crash");
    generate->add_flag("--barrier", options.barrier, "A barrier on the road to the exit");
    generate->add_option("--seed", r.seed, "Seed of the lot")->capture_default_str();
    generate->add_option("--look", options.look, "Seed of the cars' looks")->capture_default_str();
    generate->add_option("--out", options.out, "Level file to write (standard output)");
    return levels;
}

int RunLevels(const CLI::App& levels, const LevelsOptions& options) {
    if (levels.got_subcommand("check"))
        return Check(options);
    return Generate(options);
}

}  // namespace exitlane
