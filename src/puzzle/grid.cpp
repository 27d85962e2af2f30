#include "puzzle/grid.h"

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
constexpr float kExitStretch = 8;  // from the north-east corner to the road's end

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

Grid Grid::Empty(int columns, int rows) {
    Grid grid;
    grid.columns = columns;
    grid.rows = rows;
    for (Side side : {Side::West, Side::East, Side::South, Side::North})
        grid.walls[int(side)].assign(grid.EdgeCells(side), false);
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

    // The road's centre line runs round the lot; it starts just after the north-east corner.
    float east = -x0 + kRoadGap + kWaypoint / 2, north = -z0 + kRoadGap + kWaypoint / 2;
    std::vector<Box>& road = world.lot.road;
    AddStretch(east, north, -2 * east, 0, road);
    AddStretch(-east, north, 0, -2 * north, road);
    AddStretch(-east, -north, 2 * east, 0, road);
    AddStretch(east, -north, 0, 2 * north, road);
    world.corner = int(road.size()) - 1;
    AddStretch(east, north, kExitStretch, 0, road);
    float finishX = east + kExitStretch - kWaypoint / 2 + kFinishDepth / 2;
    world.finish = {finishX - kFinishDepth / 2, north - kWaypoint / 2, finishX + kFinishDepth / 2,
                    north + kWaypoint / 2};
    return world;
}

}  // namespace exitlane::puzzle
