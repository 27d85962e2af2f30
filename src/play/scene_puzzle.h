#pragma once

#include <span>
#include <vector>

#include "puzzle/lot.h"

namespace el {
class Scene;
}

namespace exitlane {

class Car;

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

}  // namespace exitlane
