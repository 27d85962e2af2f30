#pragma once

#include "flow/singleton.h"

namespace exitlane {

/// The game's sound effects, by what happened.
enum class SoundType {
    WinSound = 1,
    FailSound = 2,
    CoinSound = 3,
    CrashSound = 4,
    CarRidesSound = 5,
    Button = 6,
};

/// Plays the music and the sound effects and holds the player's switches. Only what level play
/// asks of it is here yet: the vibration switch and effects by type.
class SoundController : public Singleton<SoundController> {
public:
    /// Vibration switch.
    bool _vibrationEnable = true;

    /// Plays the effect of `type` once.
    void PlayAudio(SoundType type);
};

}  // namespace exitlane
