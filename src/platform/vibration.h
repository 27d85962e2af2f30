#pragma once
// Vibration: a haptic rumble of the device for a number of milliseconds.
//
//   el::Vibrate(30);

#include <cstdint>
#include <memory>

namespace el {

/// A device that can rumble. The game asks and relies on nothing back: a device without a
/// rumble simply does nothing.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(std::int64_t milliseconds) = 0;
};

/// The vibrator of the headless face and of machines without a rumble: it does nothing.
class SilentVibrator : public Vibrator {
public:
    void Vibrate(std::int64_t) override {}
};

/// Rumbles the process's vibrator for `milliseconds` (nothing for zero or less).
void Vibrate(std::int64_t milliseconds);
/// The process's vibrator: the one installed last, else a silent one made on first use.
Vibrator& CurrentVibrator();
/// Makes `vibrator` the process's vibrator (nullptr: back to a silent one on next use).
void InstallVibrator(std::unique_ptr<Vibrator> vibrator);

}  // namespace el
