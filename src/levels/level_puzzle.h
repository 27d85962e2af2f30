#pragma once

#include <cstdint>

#include "levels/level_file.h"
#include "puzzle/grid.h"
#include "puzzle/lot.h"

namespace exitlane {

/// The puzzle of a level file: its cars where they stand, its walls and the road's waypoints,
/// each as the box it covers on the ground. Car i of the file is vehicle i of the lot.
puzzle::Lot PuzzleOf(const LevelFile& level);

/// The box that `box` covers on the ground, turned by its yaw.
puzzle::Box GroundBox(const PlacedBox& box);

/// A level file for a generated grid: its cars, walls, road and exit in world units, the ground
/// and a camera that take them all in, and `maxMove` set to `swipes`. With `barrier`, a barrier
/// arm crosses the road between the lot's last corner and the exit. The cars' models, colours
/// and facings are picked by `look`; cars that stand side by side differ in colour.
LevelFile LevelOfGrid(const puzzle::Grid& grid, int swipes, std::uint64_t look, bool barrier);

}  // namespace exitlane
