/*
 * Works out the particles of a burst afresh from its age and seed and appends them as quads to the
 * caller's sprite batch, keeping nothing between frames. AddBurst turns away ages outside the
 * burst and hands the rest to the crash or confetti code, which loops over particle indices. Each
 * index gets its own Dice, so a particle draws the same numbers in every frame, and skipping one
 * leaves the others unchanged. Within a particle the sequence of draws matters: adding or removing
 * one shifts every value drawn after it.
 */
#include "render/particle_bursts.h"

#include <array>
#include <cmath>

namespace el::render {
namespace {

/// Numbers in [0, 1) that depend only on the seed and the particle.
class Dice {
public:
    // Callers keep their index ranges apart (puffs from 0, sparks from 100, rain from 1000) so
    // that groups sharing a seed don't share numbers.
    Dice(unsigned seed, unsigned particle)
        : _state(seed * 0x9e3779b9u ^ (particle + 1) * 0x85ebca6bu) {}

    float Next() {
        _state += 0x6d2b79f5u;
        unsigned z = _state;
        z = (z ^ (z >> 15)) * (z | 1u);
        z ^= z + (z ^ (z >> 7)) * (z | 61u);
        // Keeps the top 24 bits, which a float holds exactly, so the largest result is
        // 16777215/16777216 and never rounds up to 1.
        return static_cast<float>((z ^ (z >> 14)) >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    unsigned _state;
};

/// Distance travelled after `t` seconds from speed `v0`, slowing towards `terminal` at rate `k`.
float Drifted(float v0, float terminal, float k, float t) {
    // The integral of a speed that decays exponentially from v0 to terminal, so `k` must not be
    // zero. With v0 2.6, terminal 0.3, k 3 and t 1 it gives 0.3 + 2.3 * 0.95 / 3, about 1.03.
    return terminal * t + (v0 - terminal) * (1 - std::exp(-k * t)) / k;
}

void AddCrash(SpriteBatch& batch, Vec3 origin, float age, float duration, unsigned seed,
              const Billboard& cam) {
    float life = age / duration;
    // The flash.
    if (life < 0.2f) {
        // Over the first fifth of the burst the flash grows from 1.6 to 4.2 while its alpha falls
        // from 0.95 to 0, so it doesn't vanish abruptly.
        float f = life / 0.2f;
        float size = 1.6f + 2.6f * f;
        batch.Add(origin + Vec3{0, 0.8f, 0}, cam.right * size, cam.up * size,
                  {1.0f, 0.95f, 0.6f, 0.95f * (1 - f)}, SpriteShape::SoftDisc);
    }
    // The puff: soft grey discs that rise, swell and fade.
    for (unsigned i = 0; i < 9; ++i) {
        Dice d(seed, i);
        float lifetime = duration * d.Range(0.65f, 1.0f);
        // Also keeps 1 - t above zero for the fractional power below, which would give NaN for a
        // negative base.
        if (age >= lifetime)
            continue;
        float t = age / lifetime;
        Vec3 drift{d.Range(-1.6f, 1.6f), d.Range(0.6f, 1.4f), d.Range(-1.6f, 1.6f)};
        Vec3 p = origin + Vec3{0, 0.8f, 0} + drift * Drifted(2.6f, 0.3f, 3.0f, age);
        float size = 0.6f + 1.4f * std::sqrt(t) * d.Range(0.8f, 1.2f);
        float grey = d.Range(0.88f, 1.0f);
        float alpha = 0.6f * std::pow(1 - t, 1.4f);
        batch.Add(p, cam.right * size, cam.up * size, {grey, grey, grey + 0.02f, alpha},
                  SpriteShape::SoftDisc);
    }
    // The sparks: short bright streaks thrown up and out, falling back.
    static constexpr std::array<Color, 3> kSparks{
        {{1.0f, 0.86f, 0.3f, 1}, {1.0f, 0.6f, 0.15f, 1}, {1.0f, 0.98f, 0.75f, 1}}};
    for (unsigned i = 0; i < 26; ++i) {
        Dice d(seed, 100 + i);
        float lifetime = duration * d.Range(0.3f, 0.55f);
        if (age >= lifetime)
            continue;
        float angle = d.Range(0, 2 * kPi);
        float speed = d.Range(7.0f, 14.0f);
        Vec3 v{std::cos(angle) * speed, d.Range(3.0f, 8.0f), std::sin(angle) * speed};
        constexpr float kGravity = -14.0f;
        // Position under constant gravity, solved directly from the age rather than stepped frame
        // by frame.
        Vec3 p = origin + Vec3{0, 0.8f, 0} + v * age + Vec3{0, 0.5f * kGravity * age * age, 0};
        Vec3 velocity = v + Vec3{0, kGravity * age, 0};
        // The streak follows the current velocity and lengthens with speed: at 10 units a second
        // its axis is 0.12 + 0.5 = 0.62 long.
        Vec3 along = velocity.Normalized() * (0.12f + 0.05f * velocity.Length());
        Vec3 across = Cross(velocity, cam.forward).Normalized() * 0.12f;
        Color c = kSparks[i % kSparks.size()];
        c.a = 1 - age / lifetime;
        batch.Add(p, along, across, c, SpriteShape::Spark);
    }
}

constexpr std::array<Color, 6> kConfettiColours{{{0.95f, 0.3f, 0.38f, 1},
                                                 {1.0f, 0.78f, 0.2f, 1},
                                                 {0.25f, 0.72f, 0.95f, 1},
                                                 {0.35f, 0.85f, 0.45f, 1},
                                                 {0.7f, 0.45f, 0.95f, 1},
                                                 {1.0f, 0.55f, 0.25f, 1}}};

/// A confetti card at `p` that turns in the picture plane and tumbles (its width swings).
void AddCard(SpriteBatch& batch, Vec3 p, float size, float age, Dice& d, Color c,
             const Billboard& cam) {
    float turn = d.Range(0, 2 * kPi) + d.Range(-4, 4) * age;
    // The cosine swings through zero to negative, so the card narrows to an edge and then mirrors.
    // That reverses its winding, so cards need face culling off, as DrawScene has it when it
    // flushes sprites.
    float tumble = std::cos(d.Range(0, 2 * kPi) + d.Range(5, 11) * age);
    Vec3 u = (cam.right * std::cos(turn) + cam.up * std::sin(turn)) * (0.36f * size * tumble);
    Vec3 v = (cam.up * std::cos(turn) - cam.right * std::sin(turn)) * (0.22f * size);
    batch.Add(p, u, v, c, SpriteShape::Solid);
}

/// Confetti falling from above the picture's top edge across its whole width, in the plane
/// through `origin` that faces the camera, each piece starting a little after the last.
void AddConfettiRain(SpriteBatch& batch, Vec3 origin, float age, float duration, unsigned seed,
                     const Billboard& cam, float fade) {
    // Depth along the view axis, held to at least 1 so the plane stays in front of the camera even
    // if `origin` is beside or behind it.
    float distance = std::max(1.0f, Dot(origin - cam.position, cam.forward));
    Vec3 centre = cam.position + cam.forward * distance;
    float halfWidth = cam.halfWidth * distance, halfHeight = cam.halfHeight * distance;
    // Sized to the picture, so the rain reads the same however close the camera stands.
    float size = halfHeight * 0.03f;
    for (unsigned i = 0; i < 130; ++i) {
        Dice d(seed, 1000 + i);
        // The piece's own age: with a duration of 2 seconds, starts are spread over the first 0.7.
        float t = age - d.Range(0, 0.35f) * duration;
        if (t < 0)
            continue;
        float x = d.Range(-1.05f, 1.05f) * halfWidth;
        float top = halfHeight * d.Range(1.05f, 1.3f);
        // Speed is set per burst, so a piece would cover 1.8 to 2.6 half-heights in the full
        // duration; late starters cover less before the burst ends.
        float fall = halfHeight * d.Range(1.8f, 2.6f) / duration;
        float sway = size * 1.5f * std::sin(d.Range(2, 4) * t + d.Range(0, 2 * kPi));
        Vec3 p = centre + cam.right * (x + sway) + cam.up * (top - fall * t);
        Color c = kConfettiColours[i % kConfettiColours.size()];
        c.a = fade;
        AddCard(batch, p, size, t, d, c, cam);
    }
}

void AddConfetti(SpriteBatch& batch, Vec3 origin, float age, float duration, unsigned seed,
                 const Billboard& cam) {
    // Stays at 1 until the last quarter, then drops to 0: with a duration of 2, age 1.75 gives
    // 0.25 / 0.5 = 0.5.
    float fade = std::min(1.0f, (duration - age) / (0.25f * duration));
    for (unsigned i = 0; i < 220; ++i) {
        Dice d(seed, i);
        Vec3 start = origin + Vec3{d.Range(-6, 6), d.Range(0, 2), d.Range(-6, 6)};
        float vx = d.Range(-11, 11), vz = d.Range(-11, 11), vy = d.Range(8, 18);
        constexpr float kDrag = 1.8f;
        float sway = 0.35f * std::sin(d.Range(2.5f, 4.5f) * age + d.Range(0, 2 * kPi));
        // Drag stops the sideways motion, at most 11 / 1.8, about 6.1 units along each axis, while
        // the upward throw turns into a steady fall of 2.2 units a second.
        Vec3 p = start + Vec3{Drifted(vx, 0, kDrag, age) + sway, Drifted(vy, -2.2f, kDrag, age),
                              Drifted(vz, 0, kDrag, age)};
        Color c = kConfettiColours[i % kConfettiColours.size()];
        c.a = fade;
        AddCard(batch, p, 0.7f, age, d, c, cam);
    }
    AddConfettiRain(batch, origin, age, duration, seed, cam, fade);
}

}  // namespace

void AddBurst(SpriteBatch& batch, ParticleEffect::Kind kind, Vec3 origin, float age, float duration,
              unsigned seed, const Billboard& camera) {
    // The code below relies on this: it divides by `duration`, and the fade would go negative past
    // the end.
    if (age < 0 || duration <= 0 || age >= duration)
        return;
    if (kind == ParticleEffect::Kind::Crash)
        AddCrash(batch, origin, age, duration, seed, camera);
    else
        AddConfetti(batch, origin, age, duration, seed, camera);
}

}  // namespace el::render
