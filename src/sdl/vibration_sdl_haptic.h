#pragma once
// The vibration of the desktop and the browser: an SDL haptic device's rumble, where there is one.

#include <memory>

#include "platform/vibration.h"

struct _SDL_Haptic;

namespace el::sdl {

/// Rumbles the first haptic device that can (a gamepad, a phone's motor). Owns the opened device
/// and the haptic subsystem while it lives.
class SdlHapticVibrator : public Vibrator {
public:
    /// Opens the first device with a rumble; nullptr where there is none.
    static std::unique_ptr<SdlHapticVibrator> Open();
    ~SdlHapticVibrator() override;
    SdlHapticVibrator(const SdlHapticVibrator&) = delete;
    SdlHapticVibrator& operator=(const SdlHapticVibrator&) = delete;

    void Vibrate(std::int64_t milliseconds) override;

private:
    explicit SdlHapticVibrator(_SDL_Haptic* haptic) : _haptic(haptic) {}
    _SDL_Haptic* _haptic;
};

/// The vibrator for the desktop and the browser: the haptic rumble where there is one, else the
/// silent one.
std::unique_ptr<Vibrator> OpenDesktopVibrator();

}  // namespace el::sdl
