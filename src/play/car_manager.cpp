/*
 * Links the cars' events to the game manager. Start subscribes to every car found in the scene and
 * records the tokens; the handlers pass on crashes between cars and count arrivals against the
 * number of recorded cars; DestroyCars uses the tokens to detach from each car before destroying
 * it.
 */
#include "play/car_manager.h"

#include "flow/game_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "play/car.h"

namespace exitlane {

void CarManager::Start() {
    // Captured as a handle, so a report raised after this manager is gone is ignored.
    el::Handle<CarManager> self(this);
    for (Car* car : scene().FindObjectsOfType<Car>()) {
        Subscription subscription{car, car->OnCrash.Subscribe([self](CrashType type) {
                                      if (self)
                                          self->OnCrashEvent(type);
                                  }),
                                  car->OnReached.Subscribe([self] {
                                      if (self)
                                          self->OnCarReached();
                                  })};
        _subscriptions.push_back(subscription);
        carObjects.push_back(&car->gameObject());
    }
}

void CarManager::OnCrashEvent(CrashType crashType) {
    if (crashType != CrashType::Car)
        return;
    if (GameManager* game = GameManager::Instance())
        game->CarCrash();
}

void CarManager::OnCarReached() {
    ++completedCar;
    int carCount = static_cast<int>(carObjects.size());
    el::log::Info("completedCar={0}, carCount = {1}", completedCar, carCount);
    // With three cars, the first two reports return here and the third starts the winner sequence.
    if (completedCar != carCount)
        return;
    if (GameManager* game = GameManager::Instance())
        StartCoroutine(game->ShowWinnerPanel());
}

void CarManager::DestroyCars() {
    for (size_t i = carObjects.size(); i-- > 0;) {
        el::GameObject* object = carObjects[i].Get();
        Car* car = object ? object->GetComponent<Car>() : nullptr;
        if (car) {
            // Destruction waits for the end of the frame, so unsubscribing now keeps any later
            // report of these cars from reaching the handlers.
            for (const Subscription& s : _subscriptions) {
                if (s.car == car) {
                    car->OnCrash.Unsubscribe(s.crash);
                    car->OnReached.Unsubscribe(s.reached);
                }
            }
            scene().Destroy(*car);
        }
        if (object)
            scene().Destroy(*object);
        carObjects.pop_back();
    }
    _subscriptions.clear();
}

}  // namespace exitlane
