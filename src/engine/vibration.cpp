/*
 * Passes positive durations to the vibrator held in a service slot; zero and negative ones do
 * nothing.
 */
#include "platform/vibration.h"

#include "platform/service_slot.h"

namespace el {

void Vibrate(std::int64_t milliseconds) {
    if (milliseconds > 0)
        CurrentVibrator().Vibrate(milliseconds);
}

Vibrator& CurrentVibrator() {
    return ServiceSlot<Vibrator>::Get([] { return std::make_unique<SilentVibrator>(); });
}

void InstallVibrator(std::unique_ptr<Vibrator> vibrator) {
    ServiceSlot<Vibrator>::Install(std::move(vibrator));
}

}  // namespace el
