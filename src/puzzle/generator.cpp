#include "puzzle/generator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <optional>
#include <vector>

#include "puzzle/random.h"

namespace exitlane::puzzle {

namespace {

constexpr int kAttempts = 300;
/// The most cells a vehicle's lane may run on beyond it before a wall or the road: one move
/// still covers them, with a quarter unit to spare for a car that backed off after a crash.
constexpr int kMaxReach = 7;

/// Whether cell (column, row) lies in the lane of `v` in `sense`, beyond the vehicle.
bool InLane(const GridVehicle& v, int sense, int column, int row) {
    int along = v.axis == Axis::X ? column : row;
    int across = v.axis == Axis::X ? row : column;
    int start = v.axis == Axis::X ? v.column : v.row;
    int line = v.axis == Axis::X ? v.row : v.column;
    if (across != line)
        return false;
    return sense > 0 ? along >= start + v.length : along < start;
}

/// The edge side and edge cell a vehicle's lane reaches in `sense`.
std::pair<Side, int> LaneEnd(const GridVehicle& v, int sense) {
    if (v.axis == Axis::X)
        return {sense > 0 ? Side::East : Side::West, v.row};
    return {sense > 0 ? Side::North : Side::South, v.column};
}

/// How one attempt goes about it.
struct Style {
    /// Fill the lot first and thin it out, rather than start from an empty lot.
    bool pack;
    /// The chance that a vehicle taken out to thin the lot is one that was free to leave.
    double thinFree;
    /// The chance that a vehicle added stands in as many free lanes as it can.
    double pressure;
};

/// Lays out the lot of one attempt. Packed attempts fill the lot with vehicles at random and
/// take out vehicles that can never leave until the lot is solvable; then, in every attempt,
/// vehicles are taken out or added until the numbers asked for are met. Taking a vehicle out
/// never makes a lot unsolvable, and a vehicle is only added where its lane is free up to an
/// opening, so it can leave first: the lot stays solvable throughout.
class Builder {
public:
    Builder(const LevelRequest& request, Random& random)
        : _request(request),
          _random(random),
          _grid(Grid::Empty(request.columns, request.rows, request.road)) {}

    /// The lot of this attempt; empty when the vehicles asked for do not fit.
    std::optional<Grid> Build(const Style& style) {
        PlaceWalls();
        PlaceIslands();
        if (style.pack && !_request.safe) {
            Pack();
            while (VehicleSet stuck = Solver(ToWorld(_grid).lot).Solve().stuck)
                Remove(NthOf(stuck, _random.Below(std::popcount(stuck))));
        }
        Thin(3, _request.trucks, style.thinFree);
        Thin(2, _request.vehicles - _request.trucks, style.thinFree);
        for (int length : {3, 2}) {
            int want = length == 3 ? _request.trucks : _request.vehicles - _request.trucks;
            while (Count(length) < want)
                if (!Add(length, style.pressure))
                    return std::nullopt;
        }
        // The order of placing would tell the solution; the level lists them shuffled.
        for (int i = int(_grid.vehicles.size()) - 1; i > 0; --i)
            std::swap(_grid.vehicles[i], _grid.vehicles[_random.Below(i + 1)]);
        return _grid;
    }

private:
    struct Candidate {
        GridVehicle vehicle;
        int cuts;
    };

    static int NthOf(VehicleSet set, int n) {
        while (n--)
            set &= set - 1;
        return std::countr_zero(set);
    }

    void PlaceWalls() {
        std::vector<std::pair<int, int>> open;
        for (int side = 0; side < 4; ++side)
            for (int cell = 0; cell < int(_grid.walls[side].size()); ++cell)
                if (!_grid.walls[side][cell])
                    open.push_back({side, cell});
        for (int placed = 0; placed < _request.walls; ++placed) {
            int pick = _random.Below(int(open.size()));
            _grid.walls[open[pick].first][open[pick].second] = true;
            open.erase(open.begin() + pick);
        }
    }

    /// Blocks of one or two cells each way: islands clear of the edges, notches in the corners.
    void PlaceIslands() {
        for (int i = 0; i < _request.islands + _request.notches; ++i) {
            int width = 1 + _random.Below(2), depth = 1 + _random.Below(2), column = 0, row = 0;
            if (i < _request.islands) {
                column = 1 + _random.Below(_grid.columns - 1 - width);
                row = 1 + _random.Below(_grid.rows - 1 - depth);
            } else {
                column = _random.Chance(0.5) ? 0 : _grid.columns - width;
                row = _random.Chance(0.5) ? 0 : _grid.rows - depth;
            }
            for (int c = column; c < column + width; ++c)
                for (int r = row; r < row + depth; ++r)
                    _grid.islands[r * _grid.columns + c] = true;
        }
    }

    int Count(int length) const {
        return int(std::count_if(_grid.vehicles.begin(), _grid.vehicles.end(),
                                 [length](const GridVehicle& v) { return v.length == length; }));
    }

    template <typename F>
    static void ForCells(const GridVehicle& v, F f) {
        for (int i = 0; i < v.length; ++i)
            f(v.axis == Axis::X ? v.column + i : v.column, v.axis == Axis::X ? v.row : v.row + i);
    }

    bool Occupied(int column, int row) const {
        for (const GridVehicle& v : _grid.vehicles) {
            bool hit = false;
            ForCells(v, [&](int c, int r) { hit = hit || (c == column && r == row); });
            if (hit)
                return true;
        }
        return false;
    }

    bool Fits(const GridVehicle& v) const {
        if (v.column + (v.axis == Axis::X ? v.length : 1) > _grid.columns ||
            v.row + (v.axis == Axis::Z ? v.length : 1) > _grid.rows)
            return false;
        bool free = true;
        ForCells(v, [&](int c, int r) { free = free && !_grid.Island(c, r) && !Occupied(c, r); });
        return free && Reach(v, 1) <= kMaxReach && Reach(v, -1) <= kMaxReach;
    }

    /// The cells of the lane of `v` in `sense` before an island or the lot's edge.
    int Reach(const GridVehicle& v, int sense) const {
        int start = v.axis == Axis::X ? v.column : v.row;
        int end = v.axis == Axis::X ? _grid.columns : _grid.rows;
        int cells = 0;
        for (int along = sense > 0 ? start + v.length : start - 1; along >= 0 && along < end;
             along += sense, ++cells)
            if (v.axis == Axis::X ? _grid.Island(along, v.row) : _grid.Island(v.column, along))
                break;
        return cells;
    }

    /// Fills the lot at random: every empty cell, in random order, gets a vehicle over it where
    /// one fits, a truck as often as trucks are asked for.
    void Pack() {
        std::vector<int> cells(_grid.columns * _grid.rows);
        for (int i = 0; i < int(cells.size()); ++i)
            cells[i] = i;
        for (int i = int(cells.size()) - 1; i > 0; --i)
            std::swap(cells[i], cells[_random.Below(i + 1)]);
        double truckShare = double(_request.trucks) / _request.vehicles;
        for (int cell : cells) {
            int length = _random.Chance(truckShare) ? 3 : 2;
            Axis axis = _random.Chance(0.5) ? Axis::X : Axis::Z;
            int column = cell % _grid.columns, row = cell / _grid.columns;
            if (!Cover(column, row, length, axis))
                Cover(column, row, length, Across(axis));
        }
    }

    /// Parks a vehicle of `length` along `axis` over cell (column, row) if one fits there.
    bool Cover(int column, int row, int length, Axis axis) {
        for (int back = 0; back < length; ++back) {
            GridVehicle v{axis == Axis::X ? column - back : column,
                          axis == Axis::Z ? row - back : row, axis, length};
            if (v.column >= 0 && v.row >= 0 && Fits(v)) {
                _grid.vehicles.push_back(v);
                return true;
            }
        }
        return false;
    }

    void Remove(int vehicle) { _grid.vehicles.erase(_grid.vehicles.begin() + vehicle); }

    /// Takes out vehicles of `length` until `keep` are left, free ones by the chance `free`.
    void Thin(int length, int keep, double free) {
        while (Count(length) > keep) {
            Solver solver(ToWorld(_grid).lot);
            VehicleSet all = (VehicleSet{1} << _grid.vehicles.size()) - 1, pick = 0, freeOnes = 0;
            for (int v = 0; v < int(_grid.vehicles.size()); ++v) {
                if (_grid.vehicles[v].length != length)
                    continue;
                pick |= Bit(v);
                for (int sense : {-1, 1})
                    if (solver.Open(v, sense) && !(solver.Blockers(v, sense) & all))
                        freeOnes |= Bit(v);
            }
            if (freeOnes && _random.Chance(free))
                pick = freeOnes;
            Remove(NthOf(pick, _random.Below(std::popcount(pick))));
        }
    }

    /// The lane of `v` in `sense`, up to an island or the edge, holds no vehicle; `open` asks
    /// for an opening at its end too.
    bool LaneFree(const GridVehicle& v, int sense, bool open) const {
        auto [side, cell] = LaneEnd(v, sense);
        if (open && _grid.walls[int(side)][cell])
            return false;
        int start = v.axis == Axis::X ? v.column : v.row;
        int end = v.axis == Axis::X ? _grid.columns : _grid.rows;
        for (int along = sense > 0 ? start + v.length : start - 1; along >= 0 && along < end;
             along += sense) {
            int c = v.axis == Axis::X ? along : v.column, r = v.axis == Axis::X ? v.row : along;
            if (_grid.Island(c, r))
                return !open;
            if (Occupied(c, r))
                return false;
        }
        return true;
    }

    /// How many lanes of the vehicles already placed `v` would stand in: of the free ones
    /// (`freeLanes`), or in a safe level of all.
    int Cuts(const GridVehicle& v, const std::vector<std::array<bool, 2>>& freeLanes) const {
        int cuts = 0;
        for (size_t i = 0; i < _grid.vehicles.size(); ++i)
            for (int sense : {-1, 1}) {
                if (!_request.safe && !freeLanes[i][sense > 0])
                    continue;
                bool cut = false;
                ForCells(
                    v, [&](int c, int r) { cut = cut || InLane(_grid.vehicles[i], sense, c, r); });
                cuts += cut;
            }
        return cuts;
    }

    /// Whether `v` may be added: it fits and can leave first; in a safe level neither of its
    /// lanes holds a vehicle and it stands in no other vehicle's lane.
    bool Acceptable(const GridVehicle& v, int cuts) const {
        if (!Fits(v))
            return false;
        bool leaves = LaneFree(v, 1, true) || LaneFree(v, -1, true);
        if (_request.safe)
            return leaves && LaneFree(v, 1, false) && LaneFree(v, -1, false) && cuts == 0;
        return leaves;
    }

    bool Add(int length, double pressure) {
        std::vector<std::array<bool, 2>> freeLanes;
        for (const GridVehicle& placed : _grid.vehicles)
            freeLanes.push_back({LaneFree(placed, -1, true), LaneFree(placed, 1, true)});
        std::vector<Candidate> candidates;
        for (Axis axis : {Axis::X, Axis::Z})
            for (int c = 0; c < _grid.columns; ++c)
                for (int r = 0; r < _grid.rows; ++r) {
                    GridVehicle v{c, r, axis, length};
                    if (!Fits(v))
                        continue;
                    int cuts = Cuts(v, freeLanes);
                    if (Acceptable(v, cuts))
                        candidates.push_back({v, cuts});
                }
        if (candidates.empty())
            return false;
        if (_random.Chance(pressure)) {
            int most = 0;
            for (const Candidate& k : candidates)
                most = std::max(most, k.cuts);
            std::erase_if(candidates, [most](const Candidate& k) { return k.cuts < most; });
        }
        _grid.vehicles.push_back(candidates[_random.Below(int(candidates.size()))].vehicle);
        return true;
    }

    const LevelRequest& _request;
    Random& _random;
    Grid _grid;
};

std::string Problem(const LevelRequest& r) {
    if (std::string problem = LotSizeProblem(r.columns, r.rows); !problem.empty())
        return problem;
    if (r.vehicles < 1 || r.vehicles > kMaxVehicles)
        return "a level holds 1 to " + std::to_string(kMaxVehicles) + " vehicles";
    if (r.trucks < 0 || r.trucks > r.vehicles)
        return "the trucks must be some of the vehicles";
    if (r.road.sides < 2 || r.road.sides > 4)
        return "the road runs along 2 to 4 sides";
    int open = 0;
    for (Side side : {Side::West, Side::East, Side::South, Side::North})
        open += r.road.Along(side) ? (side <= Side::East ? r.rows : r.columns) : 0;
    if (r.walls < 0 || r.walls > open)
        return "there are only " + std::to_string(open) + " edge cells on the road for walls";
    if (r.islands < 0 || r.notches < 0 || r.islands + r.notches > 4)
        return "a lot holds at most 4 islands and notches";
    if (r.chain < 0 || r.blocked < 0)
        return "the chain and the blocked vehicles cannot be negative";
    return "";
}

}  // namespace

std::string LotSizeProblem(int columns, int rows) {
    if (columns >= kMinLotCells && columns <= kMaxLotColumns && rows >= kMinLotCells &&
        rows <= kMaxLotCells)
        return "";
    auto n = [](int value) { return std::to_string(value); };
    return "a lot is " + n(kMinLotCells) + " to " + n(kMaxLotColumns) + " cells across and " +
           n(kMinLotCells) + " to " + n(kMaxLotCells) + " deep, not " + n(columns) + "x" + n(rows);
}

std::expected<GeneratedLevel, std::string> Generate(const LevelRequest& request) {
    if (std::string problem = Problem(request); !problem.empty())
        return std::unexpected(problem);
    Random random(request.seed);
    std::optional<GeneratedLevel> best;
    int bestMiss = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Style style{attempt % 2 == 0, (attempt / 2 % 3) / 2.0, (attempt / 6 % 3) / 2.0};
        std::optional<Grid> grid = Builder(request, random).Build(style);
        if (!grid)
            continue;
        Solution solution = Solver(ToWorld(*grid).lot).Solve();
        int miss = 3 * std::abs(solution.longestChain - request.chain) +
                   std::abs(solution.blockedAtStart - request.blocked);
        if (!best || miss < bestMiss) {
            best = GeneratedLevel{std::move(*grid), std::move(solution)};
            bestMiss = miss;
        }
        if (miss == 0)
            break;
    }
    if (!best)
        return std::unexpected("no way found to park " + std::to_string(request.vehicles) +
                               " vehicles on a " + std::to_string(request.columns) + "x" +
                               std::to_string(request.rows) + " lot");
    return *best;
}

}  // namespace exitlane::puzzle
