#include "play/door.h"

#include <algorithm>

#include "platform/tween.h"
#include "play/car.h"

namespace exitlane {

namespace {

constexpr float kSwingSeconds = 0.5f;

}  // namespace

void Door::Start() {
    cars.clear();
    openedAngle = {60, 0, 0};
}

void Door::OpenBarrier(Car& car) {
    if (std::find(cars.begin(), cars.end(), &car) == cars.end())
        cars.push_back(&car);
    Swing(openedAngle);
}

void Door::CloseBarrier(Car& car) {
    // A car destroyed on its way counts as none: it will never reach the closing trigger.
    std::erase_if(cars,
                  [&car](const el::Handle<Car>& listed) { return !listed || listed == &car; });
    if (cars.empty())
        Swing({0, 0, 0});
}

void Door::Swing(el::Vec3 angle) {
    el::tween::LocalRotateTo(transform(), angle, kSwingSeconds);
}

}  // namespace exitlane
