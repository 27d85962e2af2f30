#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "levels/level_file.h"
#include "puzzle/grid.h"
#include "puzzle/lot.h"

namespace el {
class Scene;
}

namespace exitlane {

class Car;

/// The puzzle of a level file: its cars where they stand, its walls and the road's waypoints,
/// each as the box it covers on the ground. Car i of the file is vehicle i of the lot.
puzzle::Lot PuzzleOf(const LevelFile& level);

/// The puzzle of the level being played, from where its pieces stand now: the cars parked in
/// their lanes (cars on the move or on the road are left out), the walls and the road's
/// waypoints. Vehicle i of the lot is `cars[i]`.
puzzle::Lot PuzzleOfScene(const el::Scene& scene, std::vector<Car*>& cars);
/// The part of PuzzleOfScene that stays put during play: the walls and the road's waypoints of
/// the level being played, in a lot without vehicles.
puzzle::Lot GroundOfScene(const el::Scene& scene);
/// Adds the cars of `candidates` that are parked in their lanes to `lot`, in that order, and
/// lists them in `cars`: the lot's vehicle i is `cars[i]`.
void AddParkedCars(puzzle::Lot& lot, std::span<Car* const> candidates, std::vector<Car*>& cars);

/// The box that `box` covers on the ground, turned by its yaw.
puzzle::Box GroundBox(const PlacedBox& box);

/// A level file for a generated grid: its cars, walls, road and exit in world units, the ground
/// and a camera that take them all in, and `maxMove` set to `swipes`. With `barrier`, a barrier
/// arm crosses the road between the lot's last corner and the exit. The cars' models, colours
/// and facings are picked by `look`; cars that stand side by side differ in colour.
LevelFile LevelOfGrid(const puzzle::Grid& grid, int swipes, std::uint64_t look, bool barrier);

}  // namespace exitlane
