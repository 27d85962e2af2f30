#pragma once
// A clip's samples in the form the sound devices play.

#include <vector>

#include "platform/audio.h"

namespace el {

/// The clip as interleaved stereo samples (left first) at `rate` frames a second: a mono clip
/// sounds the same on both sides, a clip made at another rate is resampled linearly. Empty for a
/// clip without samples or without a rate.
std::vector<float> ToDeviceSamples(const AudioClip& clip, int rate);

}  // namespace el
