#include "levels/level_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <map>

#include "levels/catalogue_file.h"
#include "levels/level_puzzle.h"
#include "puzzle/generator.h"
#include "puzzle/slide.h"

namespace exitlane {

namespace {

using Findings = std::vector<std::string>;

bool Overlap(const puzzle::Box& a, const puzzle::Box& b, float margin = 0) {
    return a.minX < b.maxX + margin && b.minX < a.maxX + margin && a.minZ < b.maxZ + margin &&
           b.minZ < a.maxZ + margin;
}

/// Close enough for the physics world to report a contact.
bool Touching(const puzzle::Box& a, const puzzle::Box& b) {
    return Overlap(a, b, puzzle::kTouchDistance);
}

std::string CarField(const LevelFile& level, size_t i) {
    return fmt::format("cars[{}] (\"{}\")", i, level.cars[i].name);
}

/// Whether the segment from `a` to `b` on the ground passes through `box` (slab test).
bool Crosses(el::Vec3 a, el::Vec3 b, const puzzle::Box& box) {
    float from = 0, to = 1;
    float start[2] = {a.x, a.z}, delta[2] = {b.x - a.x, b.z - a.z};
    float lo[2] = {box.minX, box.minZ}, hi[2] = {box.maxX, box.maxZ};
    for (int k = 0; k < 2; ++k) {
        if (delta[k] == 0) {
            if (start[k] < lo[k] || start[k] > hi[k])
                return false;
            continue;
        }
        float t0 = (lo[k] - start[k]) / delta[k], t1 = (hi[k] - start[k]) / delta[k];
        from = std::max(from, std::min(t0, t1));
        to = std::min(to, std::max(t0, t1));
    }
    return from <= to;
}

/// Cars touching a wall, a waypoint or the exit: the first would crash at once, the others would
/// take to the road or count as arrived before any swipe.
void CheckStandings(const LevelFile& level, const puzzle::Lot& lot, Findings& out) {
    puzzle::Box finish = GroundBox(level.finish);
    for (size_t i = 0; i < lot.vehicles.size(); ++i) {
        const puzzle::Box& car = lot.vehicles[i].box;
        for (size_t w = 0; w < lot.walls.size(); ++w)
            if (Touching(car, lot.walls[w]))
                out.push_back(fmt::format("{}: touches walls[{}]", CarField(level, i), w));
        for (size_t p = 0; p < lot.road.size(); ++p)
            if (Touching(car, lot.road[p]))
                out.push_back(fmt::format("{}: stands on path[{}]", CarField(level, i), p));
        if (Touching(car, finish))
            out.push_back(fmt::format("{}: stands on the finish", CarField(level, i)));
    }
}

/// The last waypoint from which the road still passes through the exit; -1 when it never does.
int LastWaypointBeforeFinish(const LevelFile& level) {
    puzzle::Box finish = GroundBox(level.finish);
    const auto& path = level.path;
    int last = -1;
    for (size_t k = 0; k < path.size(); ++k) {
        el::Vec3 next = k + 1 < path.size() ? path[k + 1].position : path[k].position;
        if (Crosses(path[k].position, next, finish))
            last = int(k);
    }
    return last;
}

/// Each car, in each sense, on a lot of its own: its move must end at the road or a wall, and
/// where it joins the road, the road must still lead through the exit.
void CheckMoves(const LevelFile& level, const puzzle::Lot& lot, Findings& out) {
    int last = LastWaypointBeforeFinish(level);
    if (last < 0)
        out.push_back("path: does not lead through the finish");
    for (size_t i = 0; i < lot.vehicles.size(); ++i)
        for (int sense : {1, -1}) {
            puzzle::Slide slide = puzzle::SlideOf(lot, int(i), sense, 0);
            if (slide.end == puzzle::SlideEnd::FallsShort) {
                out.push_back(
                    fmt::format("{}: a swipe of {:+} reaches neither the road nor a "
                                "wall within {} units",
                                CarField(level, i), sense, lot.moveDistance));
                continue;
            }
            if (slide.end != puzzle::SlideEnd::Leaves || last < 0)
                continue;
            // Waypoints it touches at the same moment: the physics world may report any first.
            const puzzle::Vehicle& v = lot.vehicles[i];
            for (size_t p = 0; p < lot.road.size(); ++p)
                if (int(p) > last && puzzle::ContactDistance(v.box, v.axis, sense, lot.road[p]) <=
                                         slide.travel + 1e-3f)
                    out.push_back(
                        fmt::format("{}: a swipe of {:+} joins the road at path[{}], "
                                    "after the finish",
                                    CarField(level, i), sense, p));
        }
}

/// A runner's first enemy or obstacle comes no sooner than this many seconds of running, so a
/// player has time to learn the steering first.
constexpr float kRunUpSeconds = 4;

void CheckRunUp(const RunnerTrack& track, Findings& out) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto* places : {&track.enemies, &track.obstacles})
        for (const el::Vec3& place : *places)
            if (place.z > track.start.z)
                nearest = std::min(nearest, place.z - track.start.z);
    float seconds = nearest / track.speed;
    if (seconds < kRunUpSeconds)
        out.push_back(
            fmt::format("runner: the first enemy or obstacle comes {:.1f} s after the "
                        "start; a fair run-up is at least {:.0f} s",
                        seconds, kRunUpSeconds));
}

std::string Names(const LevelFile& level, puzzle::VehicleSet set) {
    std::string names;
    for (size_t i = 0; i < level.cars.size(); ++i)
        if (set & puzzle::Bit(int(i)))
            names += (names.empty() ? "" : ", ") + level.cars[i].name;
    return names;
}

/// The check of a file that could not be read (a level or the catalogue): the reader's error.
LevelCheck Unreadable(const std::string& path, std::string error) {
    LevelCheck check;
    check.file = path;
    check.errors.push_back(std::move(error));
    return check;
}

/// A catalogue's parking lot must fit a phone's screen, as the generator's lots do; a runner
/// level has none.
LevelCheck CheckCatalogueLevel(const std::string& path) {
    auto level = LoadLevelFile(path);
    if (!level)
        return Unreadable(path, level.error());
    LevelCheck check = CheckLevel(*level);
    if (level->runner)
        return check;
    puzzle::LotCells lot = puzzle::LotCellsOf(PuzzleOf(*level).road);
    if (std::string problem = puzzle::LotSizeProblem(lot.columns, lot.rows); !problem.empty())
        check.errors.push_back(level->name + ": lot: " + problem);
    return check;
}

}  // namespace

LevelCheck CheckLevel(const LevelFile& level) {
    LevelCheck check;
    check.file = level.name;
    check.vehicles = int(level.cars.size());
    Findings findings;
    auto start = std::chrono::steady_clock::now();
    puzzle::Lot lot = PuzzleOf(level);
    check.solution = puzzle::Solver(lot).Solve();
    check.solveMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    check.difficulty = puzzle::Measure(lot, level.maxMove);

    CheckStandings(level, lot, findings);
    puzzle::Box finish = GroundBox(level.finish);
    if (std::none_of(lot.road.begin(), lot.road.end(),
                     [&](const puzzle::Box& b) { return Overlap(b, finish); }))
        findings.push_back("finish: is not on the road");
    CheckMoves(level, lot, findings);
    if (level.runner)
        CheckRunUp(*level.runner, findings);
    switch (check.solution.verdict) {
        case puzzle::Solution::Verdict::TooManyVehicles:
            findings.push_back(
                fmt::format("cars: more than {} cannot be solved", puzzle::kMaxVehicles));
            break;
        case puzzle::Solution::Verdict::Stuck:
            findings.push_back(fmt::format("cars: no solution; {} can never leave",
                                           Names(level, check.solution.stuck)));
            break;
        case puzzle::Solution::Verdict::Solved:
            if (level.maxMove != check.solution.swipes)
                findings.push_back(fmt::format("maxMove: is {}, but the fewest swipes are {}",
                                               level.maxMove, check.solution.swipes));
            break;
    }
    for (const std::string& finding : findings)
        check.errors.push_back(level.name + ": " + finding);
    return check;
}

LevelCheck CheckLevelFile(const std::string& path) {
    auto level = LoadLevelFile(path);
    return level ? CheckLevel(*level) : Unreadable(path, level.error());
}

std::vector<LevelCheck> CheckCatalogue(const std::string& path) {
    auto catalogue = LoadCatalogueFile(path);
    if (!catalogue)
        return {Unreadable(path, catalogue.error())};
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A file the catalogue names many times is checked once, and reported each time.
    std::map<std::string, LevelCheck> checked;
    std::vector<LevelCheck> checks;
    for (const auto* list : {&catalogue->levels, &catalogue->challenges})
        for (const std::string& name : *list) {
            std::string file = (folder / name).string();
            auto found = checked.find(file);
            if (found == checked.end())
                found = checked.emplace(file, CheckCatalogueLevel(file)).first;
            checks.push_back(found->second);
        }
    return checks;
}

}  // namespace exitlane
