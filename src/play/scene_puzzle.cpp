/*
 * Translates the scene into the solver's lot of plain ground boxes. PuzzleOfScene joins two steps,
 * the fixed ground and the parked cars, which can also be called apart, so a caller may keep the
 * ground and add cars to a copy. Positions are read at the moment of the call, so a lot goes stale
 * once a car moves.
 */
#include "play/scene_puzzle.h"

#include "levels/level_puzzle.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "play/car.h"
#include "play/point.h"

namespace exitlane {

namespace {

/// The box that a collider covers on the ground where it stands now.
puzzle::Box GroundBoxOf(const el::BoxCollider& collider) {
    const el::Transform& t = collider.transform();
    return GroundBox({t.position(), t.eulerAngles().y, collider.size});
}

}  // namespace

puzzle::Lot PuzzleOfScene(const el::Scene& scene, std::vector<Car*>& cars) {
    puzzle::Lot lot = GroundOfScene(scene);
    AddParkedCars(lot, scene.FindObjectsOfType<Car>(), cars);
    return lot;
}

puzzle::Lot GroundOfScene(const el::Scene& scene) {
    puzzle::Lot lot;
    for (el::GameObject* wall : scene.FindObjectsWithTag("Wall"))
        if (auto* collider = wall->GetComponent<el::BoxCollider>())
            lot.walls.push_back(GroundBoxOf(*collider));
    for (Point* point : scene.FindObjectsOfType<Point>())
        if (auto* collider = point->gameObject().GetComponent<el::BoxCollider>())
            lot.road.push_back(GroundBoxOf(*collider));
    return lot;
}

void AddParkedCars(puzzle::Lot& lot, std::span<Car* const> candidates, std::vector<Car*>& cars) {
    cars.clear();
    for (Car* car : candidates) {
        // A car under way has no resting place to slide from, and one without a collider has no
        // box to give.
        if (car->isMoving || car->isDriving || !car->myBoxCollider)
            continue;
        // Both lists grow together, after the skip, so their indices match even when candidates
        // are left out.
        cars.push_back(car);
        lot.vehicles.push_back(
            {car->gameObject().name, GroundBoxOf(*car->myBoxCollider),
             car->moveType == MoveTypes::Horizontal ? puzzle::Axis::X : puzzle::Axis::Z});
    }
}

}  // namespace exitlane
