/*
 * Finds a haptic device that can rumble and plays timed rumbles on it, or falls back to a silent
 * vibrator. Each successful subsystem start is matched by one quit, either on the failed search or
 * in the destructor.
 */
#include "sdl/vibration_sdl_haptic.h"

#include <SDL.h>

#include <algorithm>

namespace el::sdl {

namespace {
/// How hard the motor runs: enough to feel, soft enough for a 30 ms tap.
constexpr float kStrength = 0.6f;
/// The longest rumble asked of the device.
constexpr std::int64_t kLongest = 10'000;
}  // namespace

std::unique_ptr<SdlHapticVibrator> SdlHapticVibrator::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic)
            continue;
        // The constructor is private, so make_unique could not reach it.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            return std::unique_ptr<SdlHapticVibrator>(new SdlHapticVibrator(haptic));
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHapticVibrator::~SdlHapticVibrator() {
    // The device closes before the subsystem it belongs to.
    SDL_HapticClose(_haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticVibrator::Vibrate(std::int64_t milliseconds) {
    // Zero and negative lengths are ignored; 25,000 is cut to 10,000 before the narrowing to
    // Uint32.
    if (milliseconds > 0)
        SDL_HapticRumblePlay(_haptic, kStrength,
                             static_cast<Uint32>(std::min(milliseconds, kLongest)));
}

std::unique_ptr<Vibrator> OpenDesktopVibrator() {
    if (auto vibrator = SdlHapticVibrator::Open())
        return vibrator;
    return std::make_unique<SilentVibrator>();
}

}  // namespace el::sdl
