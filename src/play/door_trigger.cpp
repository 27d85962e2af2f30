/*
 * Passes a car that enters the trigger to the scene's Door, to open or close it as canOpen says;
 * without a Car or a Door nothing happens.
 */
#include "play/door_trigger.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "play/car.h"
#include "play/door.h"

namespace exitlane {

void DoorTrigger::OnTriggerEnter(el::BoxCollider& other) {
    Car* car = other.gameObject().GetComponent<Car>();
    if (!car)
        return;
    // A level has at most one barrier.
    Door* door = scene().FindObjectOfType<Door>();
    if (!door)
        return;
    if (canOpen)
        door->OpenBarrier(*car);
    else
        door->CloseBarrier(*car);
}

}  // namespace exitlane
