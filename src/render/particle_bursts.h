#pragma once
// The particles of one burst of a particle effect, as camera-facing quads: a crash is a flash,
// sparks and a puff of smoke; a win is confetti, thrown up over the lot and raining across the
// whole picture. Every burst is worked out from its age alone,
// from a seed fixed per play, so a burst looks the same however the frames fall.

#include "platform/particles.h"
#include "render/sprite_batch.h"

namespace el::render {

/// The camera's axes on screen, along which sprites are laid out, and what it sees.
struct Billboard {
    Vec3 right, up, forward;
    /// Where the camera stands.
    Vec3 position;
    /// Half the view's width and height at a distance of one along `forward`.
    float halfWidth = 1, halfHeight = 1;
};

/// Adds the particles of a burst of `kind` started at `origin`, `age` seconds ago, lasting
/// `duration` seconds in all. Nothing once it is over.
void AddBurst(SpriteBatch& batch, ParticleEffect::Kind kind, Vec3 origin, float age, float duration,
              unsigned seed, const Billboard& camera);

}  // namespace el::render
