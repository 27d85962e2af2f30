#pragma once

#include <array>
#include <vector>

#include "puzzle/lot.h"

namespace exitlane::puzzle {

/// A side of the lot.
enum class Side { West, East, South, North };

/// A vehicle on the grid: `length` cells along `axis` from cell (`column`, `row`) on. Cars are two
/// cells long, trucks three.
struct GridVehicle {
    int column = 0;
    int row = 0;
    Axis axis = Axis::X;
    int length = 2;
};

/// A lot laid out on square cells, columns along x and rows along z, with walls on some cells of
/// its edges; every other edge cell is an opening onto the road that runs around the lot. The
/// generator builds levels on it; ToWorld places them in the world.
struct Grid {
    /// The side of a cell in world units: a car's width and the gap to its neighbour.
    static constexpr float kCell = 2;

    int columns = 0;
    int rows = 0;
    std::vector<GridVehicle> vehicles;
    /// The walled edge cells of each side (indexed by Side): one per row along West and East,
    /// one per column along South and North.
    std::array<std::vector<bool>, 4> walls;

    /// A lot without vehicles or walls.
    static Grid Empty(int columns, int rows);
    /// The number of edge cells along `side`.
    int EdgeCells(Side side) const { return side <= Side::East ? rows : columns; }
};

/// A grid placed in the world: the lot centred on the origin, and the road around it in road
/// order, from the waypoint after the north-east corner anticlockwise round to that corner and
/// then east to the exit.
struct GridWorld {
    Lot lot;
    /// The waypoint at the north-east corner, where the road leaves the lot for the exit.
    int corner = 0;
    /// The exit volume, on the road's last stretch.
    Box finish;
};

/// Places `grid` in the world; the vehicles are named car-1, car-2, ... in order. Vehicles keep 0.2
/// units to every neighbour; the road's waypoints are 4 units square, 0.4 units beyond the lot's
/// edge, behind walls 0.3 units thick.
GridWorld ToWorld(const Grid& grid);

}  // namespace exitlane::puzzle
