#pragma once

#include <vector>

#include "core/move_types.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/routine.h"

namespace el {
class ParticleEffect;
class GameObject;
}  // namespace el

namespace exitlane {

class PathManager;

/// What a car crashed into; passed with the crash report.
enum class CrashType {
    Car = 1,       ///< a moving car collided with another car
    Obstacle = 2,  ///< a car collided with a wall
};

/// One movable piece of a level. A car sits in its lane and moves only along its forward axis,
/// in either sense, 15 units at 10 units per second. Running into a car or a wall it crashes,
/// backs off 0.45 units and reports the crash; entering a waypoint of the road it leaves its lane
/// and drives the rest of the road on its own, by tweens, and reports when it enters the exit;
/// past the road's end it drives on out of the picture.
/// Its scene object carries the tag "Car", a box collider and a particle effect on a child.
class Car : public el::Component {
public:
    /// Lane axis; the swipe input moves the car only by swipes along it.
    MoveTypes moveType = MoveTypes::Emtpy;
    /// Travelling along its lane towards `targetPosition`.
    bool isMoving = false;
    /// Left its lane and follows its driving path; its collider is a trigger from then on.
    bool isDriving = false;
    /// The driving path's waypoints in driving order; empty until a path is taken.
    std::vector<el::Handle<el::GameObject>> myPath;
    el::ParticleEffect* crashFx = nullptr;
    el::BoxCollider* myBoxCollider = nullptr;
    /// Sense (+1 or -1) of the current or last lane move along the forward axis; 0 before any.
    int movementDirection = 0;
    /// Index in `myPath` of the waypoint the car is driving to.
    int pathIndex = 0;
    /// Swipe sense of the last Move, replayed by ContinueMove.
    int lastDirection = 0;
    /// Where the last Move started.
    el::Vec3 lastPosition;
    /// Lane speed in units per second.
    const float speed = 10;
    /// Where lane travel heads.
    el::Vec3 targetPosition;
    /// Crash report.
    el::Event<CrashType> OnCrash;
    /// Exit report.
    el::Event<> OnReached;
    /// The road of the car's level; empty once that level is gone.
    el::Handle<PathManager> pathManager;

    /// Starts a lane move in swipe sense `direction` (+1 or -1).
    void Move(int direction);
    /// Leaves the lane and drives the road from waypoint `index` on.
    void CalculateDrivingPath(int index);
    /// Stops the car and backs it off after a short wait.
    void Crash();
    /// Vibration, crash sound and the crash effect at `crashPosition`.
    void PlayCrashFx(el::Vec3 crashPosition);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const el::Collision& collision) override;
    void OnTriggerEnter(el::BoxCollider& other) override;

private:
    static el::Vec3 CalculateCrashPoint(const el::Collision& collision);
    el::Routine GoBack();
    el::Routine ContinueMove();
    void StartAutopilot();
    void PlayAutopilot();
    /// Past the road's last waypoint: on along the last leg, out of the picture.
    void DriveOn();
    void CarReached() { OnReached.Raise(); }

    /// Which way the car drives along the road's leg it is on, or drove last.
    el::Vec3 _legDirection;
};

}  // namespace exitlane
