#pragma once
// Particle effects: short bursts placed in the scene and played by the game.

#include "platform/component.h"
#include "platform/math.h"

namespace el {

/// A particle effect at its object's position. The game only places and plays it; the desktop
/// face draws the burst of its kind from the moment it was last played.
class ParticleEffect : public Component {
public:
    enum class Kind { Crash, Confetti };

    Kind kind = Kind::Crash;
    /// Seconds one burst lasts.
    float duration = 1.0f;

    void Play();
    void Stop() { _playing = false; }
    bool isPlaying() const;
    /// Game time of the last Play.
    double playedAt() const { return _playedAt; }
    /// Times Play has been called.
    int playCount() const { return _playCount; }

private:
    bool _playing = false;
    double _playedAt = 0;
    int _playCount = 0;
};

}  // namespace el
