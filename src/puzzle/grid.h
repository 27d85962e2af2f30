#pragma once

#include <array>
#include <vector>

#include "puzzle/lot.h"

namespace exitlane::puzzle {

/// A side of the lot.
enum class Side { West, East, South, North };

/// A corner of the lot, in anticlockwise order from the north-east one.
enum class Corner { NorthEast, NorthWest, SouthWest, SouthEast };

/// The road round the lot: the sides it runs along, one after another, and where it leaves the
/// lot for the exit. The sides it leaves out are walled all along.
struct Road {
    /// How many sides the road runs along: 2, 3 or 4.
    int sides = 4;
    /// The corner where the road leaves the lot.
    Corner exit = Corner::NorthEast;
    /// Round the lot clockwise rather than anticlockwise.
    bool clockwise = false;
    /// The last stretch runs straight on past the corner rather than turning away from the lot.
    bool straight = false;

    /// Whether the road runs along `side`.
    bool Along(Side side) const;
};

/// A vehicle on the grid: `length` cells along `axis` from cell (`column`, `row`) on. Cars are two
/// cells long, trucks three.
struct GridVehicle {
    int column = 0;
    int row = 0;
    Axis axis = Axis::X;
    int length = 2;
};

/// A lot laid out on square cells, columns along x and rows along z, with walls on some cells of
/// its edges and walled islands on some of its cells; every other edge cell on a side the road
/// runs along is an opening onto it. The generator builds levels on it; ToWorld places them in
/// the world.
struct Grid {
    /// The side of a cell in world units: a car's width and the gap to its neighbour.
    static constexpr float kCell = 2;

    int columns = 0;
    int rows = 0;
    std::vector<GridVehicle> vehicles;
    /// The walled edge cells of each side (indexed by Side): one per row along West and East,
    /// one per column along South and North.
    std::array<std::vector<bool>, 4> walls;
    /// The walled cells of the lot, row by row: islands in it, or notches cut from its edges.
    std::vector<bool> islands;
    Road road;

    /// A lot without vehicles or islands, walled only along the sides the road leaves out.
    static Grid Empty(int columns, int rows, const Road& road = {});
    /// The number of edge cells along `side`.
    int EdgeCells(Side side) const { return side <= Side::East ? rows : columns; }
    /// Whether cell (column, row) is walled.
    bool Island(int column, int row) const { return islands[row * columns + column]; }
};

/// A direction on the ground: along `axis`, towards growing x or z when `sense` is +1.
struct Heading {
    Axis axis = Axis::X;
    int sense = 1;
};

/// A grid placed in the world: the lot centred on the origin, and the road around it in road
/// order, from its first corner (the waypoint after it when the road runs round all four sides)
/// along its sides to the exit's corner and then away to the exit.
struct GridWorld {
    Lot lot;
    /// The waypoint at the exit's corner, where the road leaves the lot for the exit.
    int corner = 0;
    /// The way the road arrives at that corner.
    Heading arrival;
    /// The way its last stretch leaves the corner for the exit.
    Heading departure;
    /// The exit volume, on the road's last stretch.
    Box finish;
};

/// Places `grid` in the world; the vehicles are named car-1, car-2, ... in order. Vehicles keep 0.2
/// units to every neighbour; the road's waypoints are 4 units square, 0.4 units beyond the lot's
/// edge, behind walls 0.3 units thick; an island is a wall as large as its cell.
GridWorld ToWorld(const Grid& grid);

/// A lot's size in cells.
struct LotCells {
    int columns = 0;
    int rows = 0;
};

/// The size of the lot that `road`, laid by ToWorld, runs round: the lot is centred on the origin
/// and the road's corners stand as far off each of its sides, so along each axis the end that the
/// exit's stretch does not leave by gives the half.
LotCells LotCellsOf(const std::vector<Box>& road);

}  // namespace exitlane::puzzle
