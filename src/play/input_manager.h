#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "play/car.h"

namespace el {
class Camera;
}

namespace exitlane {

/// Turns the player's touch or mouse gestures into car moves. A press picks the parked car under
/// the finger, or nothing; dragging far enough along the car's lane axis moves it in the sense of
/// the drag. One press moves at most one car, once, and a tap (press and release in one frame)
/// moves nothing. Input counts only while a level is in play.
class InputManager : public el::Component {
public:
    /// Scale applied to the drag after dividing it by the screen width; configured per scene.
    float smoothness = 1;
    /// What the scaled drag must reach on one axis to count as a swipe; configured per scene.
    float minDistance = 0.05f;
    /// The camera that aims the pick ray; taken during play, dropped when play stops.
    el::Camera* myCamera = nullptr;
    /// The picked car, or none.
    el::Handle<Car> currentCar;
    /// Axis last recognised for the current drag.
    MoveTypes moveType = MoveTypes::Emtpy;
    /// Pointer position at the last press, in pixels.
    el::Vec2 firsttPos;
    /// Pointer position at the last evaluated frame of a drag.
    el::Vec2 lastPos;
    /// lastPos - firsttPos.
    el::Vec2 distance;
    /// smoothness * distance / screen width, on both axes.
    el::Vec2 calculatedDistance;

    void InputControll();
    /// The pick on press: the parked car under the pointer, or none.
    void Raycasting();
    /// Clears the selection.
    void Reset();

protected:
    void Update() override { InputControll(); }

private:
    void EvaluateDrag();
};

}  // namespace exitlane
