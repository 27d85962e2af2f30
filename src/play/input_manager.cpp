/*
 * Follows one pointer gesture across frames, from press to release. A press stores its position
 * and picks a car by a ray from the camera; later frames with the button held measure the drag
 * from that press and, once it is long enough along the car's axis, call Move and drop the pick.
 * With the pick gone, the rest of the drag has no effect until another press.
 */
#include "play/input_manager.h"

#include <cmath>

#include "flow/game_manager.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace exitlane {

void InputManager::InputControll() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->isGameStarted) {
        myCamera = nullptr;
        return;
    }
    if (!myCamera)
        myCamera = el::Camera::main(scene());

    el::Input& input = scene().input();
    if (input.GetMouseButtonDown(0)) {
        Raycasting();
        if (!input.GetMouseButton(0))  // a tap: its release came in the same frame
            Reset();
    } else if (input.GetMouseButton(0) && currentCar) {
        EvaluateDrag();
    } else if (input.GetMouseButtonUp(0)) {
        Reset();
    }
}

void InputManager::Raycasting() {
    firsttPos = scene().input().mousePosition();
    // The position above survives this, as Reset clears only the car and the axis.
    Reset();  // a press starts a gesture of its own: no pick outlives the press that made it
    if (!myCamera)
        return;
    auto hit = scene().physics().Raycast(myCamera->ScreenPointToRay(firsttPos));
    if (!hit)
        return;
    Car* car = hit->collider->gameObject().GetComponent<Car>();
    if (car && !car->isDriving && !car->isMoving)
        currentCar = car;
}

void InputManager::EvaluateDrag() {
    el::Input& input = scene().input();
    lastPos = input.mousePosition();
    distance = lastPos - firsttPos;
    // Both axes are divided by the width, so equal pixels count equally: on a screen 1000 wide
    // with smoothness 1, 50 pixels either way give 0.05.
    calculatedDistance = distance / static_cast<float>(input.screenWidth()) * smoothness;

    Car& car = *currentCar;
    // A long sideways drag on a vertical car does not end here but falls through to the y test, so
    // a slanted drag still moves that car.
    if (std::fabs(calculatedDistance.x) >= minDistance) {
        moveType = MoveTypes::Horizontal;
        if (car.moveType == MoveTypes::Horizontal) {
            car.Move(calculatedDistance.x >= 0 ? 1 : -1);
            Reset();
            return;
        }
    }
    if (std::fabs(calculatedDistance.y) < minDistance)
        return;
    moveType = MoveTypes::Vertical;
    if (car.moveType != MoveTypes::Vertical)
        return;
    car.Move(calculatedDistance.y >= 0 ? 1 : -1);
    Reset();
}

void InputManager::Reset() {
    currentCar = nullptr;
    moveType = MoveTypes::Emtpy;
}

}  // namespace exitlane
