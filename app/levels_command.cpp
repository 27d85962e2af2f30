/*
 * Checks, measures and makes level files for the `levels` command. The command line fills one
 * shared options object, and the subcommand that was given decides which of three paths runs.
 * Checking prints a table of solver results. Reporting turns the catalogue into rows of simulated
 * failure shares, and the CSV table, the SVG picture and the curve rules all read those same rows.
 * Generating turns a request into a level text. Tables and level texts may go to standard output,
 * so the report's and the generator's messages go to standard error.
 */
#include "levels_command.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>

#include "content/game_scene.h"
#include "engine/replace_file.h"
#include "levels/catalogue_file.h"
#include "levels/level_check.h"
#include "levels/level_puzzle.h"
#include "levels/level_writer.h"
#include "option_checks.h"
#include "persistence/level_index.h"
#include "puzzle/difficulty_curve.h"
#include "puzzle/player_model.h"
#include "startup.h"

namespace exitlane {

namespace {

/// The name of a checked level: as the catalogue names it, or as given.
std::string Shown(const LevelCheck& check, const std::filesystem::path& folder) {
    // An empty folder means the name is shown untouched. Otherwise the catalogue's folder is cut
    // off: with folder "data/levels", "data/levels/a.json" shows as "a.json".
    return folder.empty() ? check.file
                          : std::filesystem::path(check.file).lexically_relative(folder).string();
}

// Named files win over a catalogue: when any are given, `--catalogue` is not read and `folder`
// stays empty.
int Check(const LevelsOptions& options) {
    std::vector<LevelCheck> checks;
    // Catalogue levels are named as the catalogue names them, other files as given.
    std::filesystem::path folder;
    // The index in `checks` where the challenges begin. It stays 0 for named files or an
    // unreadable catalogue, and the table is then simply grouped by tens from its start.
    size_t ordinary = 0;
    if (options.files.empty()) {
        std::string catalogue = options.catalogue.empty() ? DefaultCatalogue() : options.catalogue;
        checks = CheckCatalogue(catalogue);
        folder = std::filesystem::path(catalogue).parent_path();
        if (auto file = LoadCatalogueFile(catalogue))
            ordinary = file->levels.size();
    }
    for (const std::string& file : options.files)
        checks.push_back(CheckLevelFile(file));

    const std::string header = fmt::format(
        "{:<22} {:>8} {:>4} {:>5} {:>6} {:>5} {:>5} {:>5} {:>7} {:>9}  {}\n", "level", "vehicles",
        "free", "chain", "swipes", "trap%", "risky", "first", "narrow%", "solve ms", "result");
    std::cout << header;
    int failed = 0;
    double total = 0, slowest = 0;
    // With 25 ordinary levels, blank lines come before indexes 10, 20, 25 and 35: the count by
    // tens starts afresh at the first challenge.
    for (size_t i = 0; i < checks.size(); ++i) {
        const LevelCheck& check = checks[i];
        // Grouped by tens, the challenges apart.
        if (i > 0 && (i == ordinary || (i < ordinary && i % 10 == 0) ||
                      (i > ordinary && (i - ordinary) % 10 == 0)))
            std::cout << '\n';
        const puzzle::Solution& s = check.solution;
        const puzzle::Difficulty& d = check.difficulty;
        bool solved = s.Solved();
        // These figures mean something only for a solved level, so an unsolved one shows a dash
        // instead of a misleading number.
        auto figure = [solved](int value) { return solved ? std::to_string(value) : "-"; };
        // The column widths repeat those of the header above, so change both together. Trap rate
        // and narrowest share are fractions and are printed as percentages: 0.125 becomes 12.5.
        std::cout << fmt::format(
            "{:<22} {:>8} {:>4} {:>5} {:>6} {:>5.1f} {:>5} {:>5} {:>7.1f} "
            "{:>9.3f}  {}\n",
            Shown(check, folder), check.vehicles, d.freeAtStart, figure(s.longestChain),
            figure(s.swipes), 100 * d.trapRate, figure(d.trapSteps), figure(d.winningFirstMoves),
            100 * d.narrowestShare, check.solveMilliseconds, check.Passed() ? "ok" : "error");
        for (const std::string& error : check.errors)
            std::cout << "  error: " << error << '\n';
        failed += !check.Passed();
        total += check.solveMilliseconds;
        slowest = std::max(slowest, check.solveMilliseconds);
    }
    std::cout << fmt::format("{} levels, {} with errors; solved in {:.3f} ms, slowest {:.3f} ms\n",
                             checks.size(), failed, total, slowest);
    // The count is reduced to 0 or 1 because an exit status keeps only its low eight bits on POSIX
    // systems: 256 failures would otherwise read as success.
    return failed ? 1 : 0;
}

/// The two kinds of simulated player of the report: the chance of a wrong swipe before each
/// swipe.
constexpr double kSkills[] = {0.1, 0.2};

/// One level of the report: what the simulated players met on it.
struct ReportRow {
    bool challenge = false;
    /// The human number, or the challenge's number.
    int number = 0;
    std::string file;
    int vehicles = 0;
    int lives = 0;
    std::string shape;
    // Entry k belongs to `kSkills[k]`. The table, the picture and the simulation loop all rely on
    // this shared order.
    std::array<puzzle::PlayerStats, std::size(kSkills)> players;

    /// The predicted share of failed attempts: the mean of the two kinds of player.
    double FailShare() const {
        // Both kinds of player weigh the same: shares of 0.1 and 0.3 give 0.2.
        double sum = 0;
        for (const puzzle::PlayerStats& p : players)
            sum += p.FailShare();
        return sum / double(players.size());
    }
};

/// The lot's size and the way the road leaves for the exit, as one word.
std::string ShapeOf(const LevelFile& level) {
    std::string side = "none";
    // The direction comes from the last two points of the path, so a path with fewer than two
    // keeps "none". A last step of dx 5, dz 1 is "east". Equal lengths fall to the z axis, and a
    // step of no length ends as "south".
    if (level.path.size() >= 2) {
        el::Vec3 a = level.path[level.path.size() - 2].position, b = level.path.back().position;
        float dx = b.x - a.x, dz = b.z - a.z;
        side = std::fabs(dx) > std::fabs(dz) ? (dx > 0 ? "east" : "west")
                                             : (dz > 0 ? "north" : "south");
    }
    // The `g` format drops trailing zeros, so a 20 by 30 lot whose road leaves along positive z
    // reads "20x30-north".
    return fmt::format("{:g}x{:g}-{}", level.groundSize.x, level.groundSize.y, side);
}

// The header and the rows walk the skills in the same order, two columns for each, with the mean
// last. A new column must be added to both at the same place. The skill itself becomes part of the
// column's name, as in "fail_share_0.1".
std::string Csv(const std::vector<ReportRow>& rows) {
    std::string text = "kind,number,file,vehicles,lives,shape";
    for (double skill : kSkills)
        text += fmt::format(",lives_lost_{0:g},fail_share_{0:g}", skill);
    text += ",fail_share\n";
    for (const ReportRow& row : rows) {
        text += fmt::format("{},{},{},{},{},{}", row.challenge ? "challenge" : "level", row.number,
                            row.file, row.vehicles, row.lives, row.shape);
        for (const puzzle::PlayerStats& p : row.players)
            text += fmt::format(",{:.3f},{:.4f}", p.LivesPerRun(), p.FailShare());
        text += fmt::format(",{:.4f}\n", row.FailShare());
    }
    return text;
}

/// A challenge's mark, centred on (x, y).
std::string Diamond(double x, double y) {
    // The corners run top, right, bottom, left, each 5 units from the centre: (435, 0) gives
    // 435,-5 440,0 435,5 430,0.
    return fmt::format(
        "<polygon points=\"{0:.1f},{2:.1f} {3:.1f},{1:.1f} {0:.1f},{4:.1f} {5:.1f},{1:.1f}\" "
        "fill=\"#9b66d6\"/>\n",
        x, y, y - 5, x + 5, y + 5, x - 5);
}

/// The curve as a level designer reads it: the predicted failure share of every level along the
/// catalogue, the two kinds of player under it, the tenth levels marked, the challenges beside
/// the levels that open them.
std::string Svg(const std::vector<ReportRow>& rows) {
    // Starting at 1 keeps the division in `x` valid when there are no rows. Challenge n stands at
    // level 10n, so 60 levels with 7 challenges stretch the axis to 70.
    int last = 1;
    for (const ReportRow& row : rows)
        last = std::max(last, row.challenge ? 10 * row.number : row.number);
    const double width = 1400, height = 420, left = 50, right = 20, top = 40, bottom = 40;
    // Level 1 sits on the left margin, and each further level adds an equal step. With 100 levels
    // the step is 1330 / 100 = 13.3, which puts level 100 at 1366.7, one step short of the right
    // margin.
    auto x = [&](double number) { return left + (number - 1) * (width - left - right) / last; };
    // SVG's y grows downwards, so the share is turned over: 1 lies at 40, 0 at 380, and 0.25 at 40
    // + 0.75 * 340 = 295.
    auto y = [&](double share) { return top + (1 - share) * (height - top - bottom); };
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
        "viewBox=\"0 0 {0} {1}\" font-family=\"sans-serif\" font-size=\"12\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        "<text x=\"{2}\" y=\"22\" font-size=\"15\">Predicted share of failed attempts per "
        "level</text>\n",
        width, height, left);
    // Adding 4 to the label's y lowers its baseline, so that the text looks centred on its grid
    // line.
    for (int percent = 0; percent <= 100; percent += 25)
        svg += fmt::format(
            "<line x1=\"{0}\" x2=\"{1}\" y1=\"{2}\" y2=\"{2}\" stroke=\"#ddd\"/>"
            "<text x=\"{3}\" y=\"{4}\" text-anchor=\"end\">{5}%</text>\n",
            left, width - right, y(percent / 100.0), left - 6, y(percent / 100.0) + 4, percent);
    for (int number = 50; number <= last; number += 50)
        svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", x(number),
                           height - bottom + 16, number);
    // Draws one curve, with `share` picking the value from a row. Challenges are left out because
    // they share the x of a tenth level and come after the ordinary rows: joining them would pull
    // the line back across the picture.
    auto line = [&](auto share, const char* colour, double stroke) {
        std::string points;
        for (const ReportRow& row : rows)
            if (!row.challenge)
                points += fmt::format("{:.1f},{:.1f} ", x(row.number), y(share(row)));
        svg += fmt::format(
            "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" points=\"{}\"/>\n", colour,
            stroke, points);
    };
    // One colour for each entry of `kSkills`. The loop below indexes both arrays with the same k,
    // and the legend names exactly two kinds, so a third skill needs changes in all these places.
    const char* colours[] = {"#9ecae1", "#fdae6b"};
    for (size_t k = 0; k < std::size(kSkills); ++k)
        line([k](const ReportRow& row) { return row.players[k].FailShare(); }, colours[k], 1);
    // Drawn after the two thinner curves, because later SVG elements cover earlier ones.
    line([](const ReportRow& row) { return row.FailShare(); }, "#333", 1.6);
    // The marks come after the curves so that they stay visible on top. Challenge 3 is drawn at
    // the x of level 30, at the height of its own mean share.
    for (const ReportRow& row : rows) {
        if (row.challenge)
            svg += Diamond(x(10 * row.number), y(row.FailShare()));
        else if (row.number % 10 == 0)
            svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"#e84a5f\"/>\n",
                               x(row.number), y(row.FailShare()));
    }
    // The legend starts 520 units before the right margin, at 860. Positions inside its group, the
    // diamond's included, count from there.
    double legend = width - right - 520;
    svg += fmt::format(
        "<g transform=\"translate({} 18)\"><line x2=\"20\" stroke=\"#333\" stroke-width=\"2\"/>"
        "<text x=\"25\" y=\"4\">mean</text>"
        "<line x1=\"70\" x2=\"90\" stroke=\"{}\"/><text x=\"95\" y=\"4\">{:.0f}% wrong "
        "swipes</text>"
        "<line x1=\"210\" x2=\"230\" stroke=\"{}\"/><text x=\"235\" y=\"4\">{:.0f}% wrong "
        "swipes</text>"
        "<circle cx=\"355\" r=\"3\" fill=\"#e84a5f\"/><text x=\"362\" y=\"4\">tenth level</text>"
        "{}<text x=\"445\" y=\"4\">challenge</text></g>\n",
        legend, colours[0], 100 * kSkills[0], colours[1], 100 * kSkills[1], Diamond(435, 0));
    return svg + "</svg>\n";
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The text may still sit in the stream's buffer after `<<`. Flushing here brings a full disk
    // to light while it can still be reported, since the destructor would drop the error.
    if (!(file << text) || !file.flush()) {
        std::cerr << "exitlane levels: " << path << ": cannot be written\n";
        return false;
    }
    return true;
}

// Simulates the whole catalogue before writing anything, so one unreadable level ends the run
// without leaving a partial table. The curve is judged last, after the table and the picture are
// out, so both can be studied even when it fails.
int Report(const LevelsOptions& options) {
    std::string path = options.catalogue.empty() ? DefaultCatalogue() : options.catalogue;
    auto catalogue = LoadCatalogueFile(path);
    if (!catalogue) {
        std::cerr << "exitlane levels report: " << catalogue.error() << '\n';
        return 1;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::vector<ReportRow> rows;
    // Ordinary levels come first, then challenges. The table keeps this order.
    for (bool challenge : {false, true}) {
        const std::vector<std::string>& list =
            challenge ? catalogue->challenges : catalogue->levels;
        for (size_t i = 0; i < list.size(); ++i) {
            auto level = LoadLevelFile((folder / list[i]).string());
            if (!level) {
                std::cerr << "exitlane levels report: " << level.error() << '\n';
                return 1;
            }
            // A skipped level still uses up its number, because numbers come from the position in
            // the catalogue's list: the rows may run 4, 6 when the fifth is skipped.
            if (level->runner)
                continue;  // not a parking lot
            // The values follow the order in which the fields of `ReportRow` are declared. The
            // empty last one is filled by the loop below.
            ReportRow row{challenge,
                          int(i + 1),
                          list[i],
                          int(level->cars.size()),
                          LivesOfLevel(int(i + 1), challenge),
                          ShapeOf(*level),
                          {}};
            puzzle::Lot lot = PuzzleOf(*level);
            // The seed depends on the position in the list, so appending a level leaves the seeds
            // of the earlier ones alone. Both skills use the same seed on a level, and level 1 and
            // challenge 1 both start from `reportSeed` itself.
            for (size_t k = 0; k < std::size(kSkills); ++k)
                row.players[k] = puzzle::SimulatePlayers(lot, row.lives, kSkills[k], options.runs,
                                                         options.reportSeed + i);
            rows.push_back(std::move(row));
        }
    }
    std::string csv = Csv(rows);
    if (options.out.empty())
        std::cout << csv;
    else if (!WriteText(options.out, csv))
        return 1;
    if (!options.svg.empty() && !WriteText(options.svg, Svg(rows)))
        return 1;
    if (!options.checkCurve)
        return 0;
    std::vector<puzzle::CurvePoint> levels;
    // Indexed by challenge number less one and sized by the catalogue, not by the rows. A
    // challenge that was skipped above keeps 1.0, the share of one that is failed at each attempt,
    // whereas a skipped ordinary level is left out of `levels` altogether.
    std::vector<double> challenges(catalogue->challenges.size(), 1.0);
    for (const ReportRow& row : rows) {
        if (row.challenge)
            challenges[row.number - 1] = row.FailShare();
        else
            levels.push_back({row.number, row.FailShare(), row.shape});
    }
    std::vector<std::string> faults = puzzle::CurveFaults(levels, challenges);
    for (const std::string& fault : faults)
        std::cerr << "curve: " << fault << '\n';
    // Goes to standard error, as the faults do, because standard output may be carrying the CSV
    // table. The challenge count includes skipped ones, the level count does not.
    std::cerr << fmt::format("curve: {} levels, {} challenges, {} faults\n", levels.size(),
                             challenges.size(), faults.size());
    return faults.empty() ? 0 : 1;
}

int Generate(const LevelsOptions& options) {
    auto generated = puzzle::Generate(options.request);
    if (!generated) {
        std::cerr << "exitlane levels generate: " << generated.error() << '\n';
        return 1;
    }
    // A reference into `generated`, which therefore has to live until the summary at the end is
    // printed.
    const puzzle::Solution& s = generated->solution;
    std::string text =
        LevelText(LevelOfGrid(generated->grid, s.swipes, options.look, options.barrier));
    if (options.out.empty()) {
        std::cout << text;
    } else {
        if (auto written = el::ReplaceFile(options.out, text); !written) {
            std::cerr << "exitlane levels generate: cannot write " << options.out << ": "
                      << written.error() << '\n';
            return 1;
        }
    }
    // The summary stays off standard output, which may be redirected into a level file.
    std::cerr << fmt::format(
        "vehicles {}, fewest swipes {}, longest chain {}, blocked at start {}\n",
        generated->grid.vehicles.size(), s.swipes, s.longestChain, s.blockedAtStart);
    return 0;
}

}  // namespace

// CLI11 keeps references to the fields and writes them during parsing, so `options` must outlive
// the parse. Some fields serve two subcommands: `catalogue` for check and report, `out` for report
// and generate. They cannot clash, as one run takes a single subcommand.
CLI::App* AddLevelsCommand(CLI::App& app, LevelsOptions& options) {
    CLI::App* levels = app.add_subcommand("levels", "Check the level catalogue or make levels");
    // Exactly one subcommand must be given. `RunLevels` depends on it when it treats whatever is
    // left over as `generate`.
    levels->require_subcommand(1);

    CLI::App* check = levels->add_subcommand("check", "Check level files and their solutions");
    check->add_option("--catalogue", options.catalogue, "Catalogue to check (the game's own)");
    check->add_option("files", options.files, "Level files to check instead of a catalogue");

    CLI::App* report =
        levels->add_subcommand("report", "Play the catalogue with simulated players");
    report->add_option("--catalogue", options.catalogue, "Catalogue to play (the game's own)");
    report->add_option("--runs", options.runs, "Runs of each level by each kind of player")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    // Kept in a field of its own, apart from the seed of `generate`, so the two can have different
    // defaults.
    report->add_option("--seed", options.reportSeed, "Seed of the players' mistakes")
        ->capture_default_str();
    report->add_option("--out", options.out, "CSV table to write (standard output)");
    report->add_option("--svg", options.svg, "Picture of the curve to write");
    report->add_flag("--check-curve", options.checkCurve,
                     "Fail when the curve breaks the catalogue's rules");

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
    // The transformer below turns these words into enum values in any letter case, so "NE" works
    // too, and rejects other words while parsing.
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
    generate->add_option("--seed", r.seed, "Seed of the lot")
        ->capture_default_str()
        ->check(SeedNumber());
    generate->add_option("--look", options.look, "Seed of the cars' looks")
        ->capture_default_str()
        ->check(SeedNumber());
    generate->add_option("--out", options.out, "Level file to write (standard output)");
    return levels;
}

// Call this only after a successful parse: without a subcommand it would fall through to
// generating a level.
int RunLevels(const CLI::App& levels, const LevelsOptions& options) {
    if (levels.got_subcommand("check"))
        return Check(options);
    if (levels.got_subcommand("report"))
        return Report(options);
    return Generate(options);
}

}  // namespace exitlane
