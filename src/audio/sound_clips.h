#pragma once

#include <string_view>

#include "platform/audio.h"

namespace exitlane {

/// The game's sounds, made by the program rather than loaded from files: every clip is
/// synthesised from tones, noise and envelopes, the same samples on every run. Mono, 44.1 kHz,
/// peaks at most 0.9, free of offset, each effect starting and ending in silence. The music loops
/// seamlessly: its last sample leads into its first.
struct SoundClips {
    /// A thump and a short crunch of noise: two cars meet, or a car meets a wall.
    el::AudioClip crash;
    /// A short engine rev with a whoosh: a car leaves its lane for the road.
    el::AudioClip carRides;
    /// A bright rising major arpeggio: the level is won.
    el::AudioClip win;
    /// A soft falling two-note phrase: the level is lost.
    el::AudioClip fail;
    /// A short tick: a button is pressed.
    el::AudioClip button;
    /// A bright two-tone ding: coins are paid.
    el::AudioClip coin;
    /// The background tune, 16 s, made to loop.
    el::AudioClip music;

    /// Synthesises every clip.
    static SoundClips Synthesize();
    /// Makes the next part of the process's clips (the effects, or a part of the music); true once
    /// they are all made. For a start that spreads the work over short steps.
    static bool MakeSharedPart();
    /// The process's clips; what is not yet made is synthesised now.
    static const SoundClips& Shared();

    /// The clip with this name ("crash", "carRides", "win", "fail", "button", "coin", "music"),
    /// or nullptr.
    const el::AudioClip* Find(std::string_view name) const;
};

}  // namespace exitlane
