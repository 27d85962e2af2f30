#pragma once
// A clip's samples in the form the sound devices play: stereo frames at the device's rate.

#include <array>
#include <cstddef>

#include "platform/audio.h"

namespace el {

/// How many frames `clip` lasts at `rate` frames a second; 0 for a clip without samples or
/// without a rate.
std::size_t DeviceFrameCount(const AudioClip& clip, int rate);

/// Frame `index` (below DeviceFrameCount) of `clip` played at `rate` frames a second: its left and
/// right samples in [-1, 1]. A mono clip sounds the same on both sides; a clip made at another
/// rate is resampled linearly.
std::array<float, 2> DeviceFrame(const AudioClip& clip, int rate, std::size_t index);

}  // namespace el
