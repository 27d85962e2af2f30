#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/handle.h"

namespace el {
class GameObject;
}

namespace exitlane {

class Car;
enum class CrashType;

/// The referee of one level. It collects the level's cars on its first frame, turns a crash
/// between cars into the loss of a life, starts the winner sequence when every car has reached
/// the exit, and removes the cars before the level is rebuilt. Lives, the game-over step and the
/// winner sequence belong to the game manager; the car manager only triggers them. It is part of
/// every level object; the cars leave that object when they are enabled, so it destroys them
/// itself.
class CarManager : public el::Component {
public:
    /// The scene objects of the level's cars, in the order found.
    std::vector<el::Handle<el::GameObject>> carObjects;
    /// Exit reports received; never reset.
    int completedCar = 0;

    /// Handler of every car's crash report: a crash into a car costs a life.
    void OnCrashEvent(CrashType crashType);
    /// Handler of every car's exit report: the last car out wins the level.
    void OnCarReached();
    /// Destroys every car of the level (at the end of the frame) and empties `carObjects`.
    void DestroyCars();

protected:
    void Start() override;

private:
    /// The subscriptions to one car's reports, kept to unsubscribe again.
    struct Subscription {
        el::Handle<Car> car;
        el::Event<CrashType>::Token crash;
        el::Event<>::Token reached;
    };
    std::vector<Subscription> _subscriptions;
};

}  // namespace exitlane
