#include "puzzle/grid.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace exitlane::puzzle {

namespace {

constexpr float kEndGap = 0.2f;   // between a vehicle's ends and its cells' edges
constexpr float kSideGap = 0.1f;  // between a vehicle's sides and its cells' edges
constexpr float kWallThickness = 0.3f;
constexpr float kRoadGap = 0.4f;  // from the lot's edge to the road's waypoints
constexpr float kWaypoint = 4;    // side of a waypoint
constexpr float kFinishDepth = 1;
constexpr float kExitStretch = 8;  // from the exit's corner to the road's end

/// The side of the lot from each corner to the next one anticlockwise.
constexpr Side kSideAfter[4] = {Side::North, Side::West, Side::South, Side::East};

/// Which way from the lot's centre corner `corner` lies along x and along z.
int EastOf(int corner) {
    return corner == 0 || corner == 3 ? 1 : -1;
}
int NorthOf(int corner) {
    return corner <= 1 ? 1 : -1;
}

/// The corners the road passes, from its first to the exit's.
std::vector<int> CornersOf(const Road& road) {
    int exit = int(road.exit), step = road.clockwise ? 3 : 1;  // 3 steps on is one back
    int first = (exit + (road.clockwise ? road.sides : 4 - road.sides)) % 4;
    std::vector<int> corners;
    for (int i = 0; i <= road.sides; ++i)
        corners.push_back((first + i * step) % 4);
    return corners;
}

Box VehicleBox(const GridVehicle& v, float x0, float z0) {
    float c = Grid::kCell;
    float along0 = (v.axis == Axis::X ? v.column : v.row) * c + kEndGap;
    float along1 = (v.axis == Axis::X ? v.column : v.row) * c + v.length * c - kEndGap;
    float across0 = (v.axis == Axis::X ? v.row : v.column) * c + kSideGap;
    float across1 = across0 + c - 2 * kSideGap;
    if (v.axis == Axis::X)
        return {x0 + along0, z0 + across0, x0 + along1, z0 + across1};
    return {x0 + across0, z0 + along0, x0 + across1, z0 + along1};
}

/// One wall box for each run of walled cells along `side`.
void AddWalls(const Grid& grid, Side side, float x0, float z0, std::vector<Box>& walls) {
    const std::vector<bool>& walled = grid.walls[int(side)];
    float c = Grid::kCell, x1 = -x0, z1 = -z0;
    for (int first = 0; first < int(walled.size()); ++first) {
        if (!walled[first])
            continue;
        int end = first;
        while (end < int(walled.size()) && walled[end])
            ++end;
        float from = first * c, to = end * c;
        switch (side) {
            case Side::West:
                walls.push_back({x0 - kWallThickness, z0 + from, x0, z0 + to});
                break;
            case Side::East:
                walls.push_back({x1, z0 + from, x1 + kWallThickness, z0 + to});
                break;
            case Side::South:
                walls.push_back({x0 + from, z0 - kWallThickness, x0 + to, z0});
                break;
            case Side::North:
                walls.push_back({x0 + from, z1, x0 + to, z1 + kWallThickness});
                break;
        }
        first = end;
    }
}

/// One wall box for each run of walled cells along a row.
void AddIslands(const Grid& grid, float x0, float z0, std::vector<Box>& walls) {
    float c = Grid::kCell;
    for (int row = 0; row < grid.rows; ++row)
        for (int first = 0; first < grid.columns; ++first) {
            if (!grid.Island(first, row))
                continue;
            int end = first;
            while (end < grid.columns && grid.Island(end, row))
                ++end;
            walls.push_back({x0 + first * c, z0 + row * c, x0 + end * c, z0 + (row + 1) * c});
            first = end;
        }
}

Box Square(float x, float z, float side) {
    return {x - side / 2, z - side / 2, x + side / 2, z + side / 2};
}

/// Waypoints from (x, z) to (x + dx, z + dz), the start left out, at most a waypoint apart.
void AddStretch(float x, float z, float dx, float dz, std::vector<Box>& road) {
    int count = int(std::ceil(std::hypot(dx, dz) / kWaypoint - 1e-4f));
    for (int i = 1; i <= count; ++i)
        road.push_back(Square(x + dx * i / count, z + dz * i / count, kWaypoint));
}

}  // namespace

bool Road::Along(Side side) const {
    std::vector<int> corners = CornersOf(*this);
    for (int i = 0; i < sides; ++i) {
        // Going back, the side between two corners is the one after the corner reached.
        int from = clockwise ? corners[i + 1] : corners[i];
        if (kSideAfter[from] == side)
            return true;
    }
    return false;
}

Grid Grid::Empty(int columns, int rows, const Road& road) {
    Grid grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.road = road;
    for (Side side : {Side::West, Side::East, Side::South, Side::North})
        grid.walls[int(side)].assign(grid.EdgeCells(side), !road.Along(side));
    grid.islands.assign(columns * rows, false);
    return grid;
}

GridWorld ToWorld(const Grid& grid) {
    GridWorld world;
    float x0 = -grid.columns * Grid::kCell / 2, z0 = -grid.rows * Grid::kCell / 2;
    for (const GridVehicle& v : grid.vehicles)
        world.lot.vehicles.push_back({"car-" + std::to_string(world.lot.vehicles.size() + 1),
                                      VehicleBox(v, x0, z0), v.axis});
    for (Side side : {Side::West, Side::East, Side::South, Side::North})
        AddWalls(grid, side, x0, z0, world.lot.walls);
    AddIslands(grid, x0, z0, world.lot.walls);

    // The road's centre line runs from corner to corner round the lot; all the way round, it
    // starts just after the exit's corner.
    float east = -x0 + kRoadGap + kWaypoint / 2, north = -z0 + kRoadGap + kWaypoint / 2;
    std::vector<int> corners = CornersOf(grid.road);
    auto x = [&](int corner) { return EastOf(corner) * east; };
    auto z = [&](int corner) { return NorthOf(corner) * north; };
    std::vector<Box>& road = world.lot.road;
    if (grid.road.sides < 4)
        road.push_back(Square(x(corners[0]), z(corners[0]), kWaypoint));
    for (size_t i = 1; i < corners.size(); ++i)
        AddStretch(x(corners[i - 1]), z(corners[i - 1]), x(corners[i]) - x(corners[i - 1]),
                   z(corners[i]) - z(corners[i - 1]), road);
    world.corner = int(road.size()) - 1;

    int exit = corners.back(), before = corners[corners.size() - 2];
    world.arrival =
        x(exit) != x(before) ? Heading{Axis::X, EastOf(exit)} : Heading{Axis::Z, NorthOf(exit)};
    world.departure = grid.road.straight              ? world.arrival
                      : world.arrival.axis == Axis::X ? Heading{Axis::Z, NorthOf(exit)}
                                                      : Heading{Axis::X, EastOf(exit)};
    float dx = world.departure.axis == Axis::X ? float(world.departure.sense) : 0;
    float dz = world.departure.axis == Axis::Z ? float(world.departure.sense) : 0;
    AddStretch(x(exit), z(exit), dx * kExitStretch, dz * kExitStretch, road);
    float along = kExitStretch - kWaypoint / 2 + kFinishDepth / 2;
    float sizeX = dx != 0 ? kFinishDepth : kWaypoint, sizeZ = dz != 0 ? kFinishDepth : kWaypoint;
    float cx = x(exit) + dx * along, cz = z(exit) + dz * along;
    world.finish = {cx - sizeX / 2, cz - sizeZ / 2, cx + sizeX / 2, cz + sizeZ / 2};
    return world;
}

LotCells LotCellsOf(const std::vector<Box>& road) {
    float west = 0, east = 0, south = 0, north = 0;
    for (const Box& b : road) {
        float x = (b.minX + b.maxX) / 2, z = (b.minZ + b.maxZ) / 2;
        west = std::min(west, x), east = std::max(east, x);
        south = std::min(south, z), north = std::max(north, z);
    }
    auto cells = [](float half) {
        return int(std::lround(2 * (half - kRoadGap - kWaypoint / 2) / Grid::kCell));
    };
    return {cells(std::min(-west, east)), cells(std::min(-south, north))};
}

}  // namespace exitlane::puzzle
