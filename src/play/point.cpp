/*
 * Passes its own index to a car entering the trigger; a car already driving is left alone.
 */
#include "play/point.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/car.h"

namespace exitlane {

void Point::OnTriggerEnter(el::BoxCollider& other) {
    Car* car = other.gameObject().GetComponent<Car>();
    if (car && !car->isDriving)
        car->CalculateDrivingPath(index);
}

}  // namespace exitlane
