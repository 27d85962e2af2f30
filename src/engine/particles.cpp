/*
 * Times a particle effect by scene time: each Play restarts the clock, and isPlaying turns false
 * once duration has passed.
 */
#include "platform/particles.h"

#include "platform/scene.h"
#include "platform/time.h"

namespace el {

void ParticleEffect::Play() {
    _playing = true;
    _playedAt = scene().time().time();
    ++_playCount;
}

bool ParticleEffect::isPlaying() const {
    return _playing && scene().time().time() - _playedAt < duration;
}

}  // namespace el
