/*
 * Keeps the process's one vibrator in a function-local static and forwards positive durations to
 * it; a request made while none is installed creates a SilentVibrator and keeps it.
 */
#include "platform/vibration.h"

namespace el {

namespace {
std::unique_ptr<Vibrator>& Installed() {
    static std::unique_ptr<Vibrator> vibrator;
    return vibrator;
}
}  // namespace

void Vibrate(std::int64_t milliseconds) {
    if (milliseconds > 0)
        CurrentVibrator().Vibrate(milliseconds);
}

Vibrator& CurrentVibrator() {
    auto& vibrator = Installed();
    if (!vibrator)
        vibrator = std::make_unique<SilentVibrator>();
    return *vibrator;
}

void InstallVibrator(std::unique_ptr<Vibrator> vibrator) {
    Installed() = std::move(vibrator);
}

}  // namespace el
