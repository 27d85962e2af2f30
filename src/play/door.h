#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace exitlane {

class Car;

/// The barrier arm on the road to the exit. It swings open, turning 60 degrees about its hinge,
/// when a car reaches the opening trigger before it, and swings shut when the last car that
/// opened it has reached the closing trigger behind it. Its scene object sits at the hinge, so its
/// local rotation turns the arm, which hangs on a child.
class Door : public el::Component {
public:
    /// Cars that opened the barrier and have not yet reached a closing trigger; no duplicates.
    std::vector<el::Handle<Car>> cars;
    /// Local rotation of the open arm, set on the first frame; the closed arm has none.
    el::Vec3 openedAngle;

    /// Lists `car` (once) and swings the arm open.
    void OpenBarrier(Car& car);
    /// Takes `car` off the list; swings the arm shut when no car is left on it.
    void CloseBarrier(Car& car);

protected:
    void Start() override;

private:
    void Swing(el::Vec3 angle);
};

}  // namespace exitlane
