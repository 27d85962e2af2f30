/*
 * Converts a clip to stereo frames at a device's rate, computing each frame from its index alone,
 * so frames can be asked for in any order.
 */
#include "engine/audio_resampler.h"

#include <algorithm>
#include <cmath>

namespace el {

std::size_t DeviceFrameCount(const AudioClip& clip, int rate) {
    if (clip.frames() == 0 || clip.sampleRate <= 0 || rate <= 0)
        return 0;
    // 22050 frames at 44100 Hz become 24000 at 48000 Hz.
    return static_cast<std::size_t>(static_cast<double>(clip.frames()) * rate / clip.sampleRate);
}

std::array<float, 2> DeviceFrame(const AudioClip& clip, int rate, std::size_t index) {
    double position = static_cast<double>(index) * clip.sampleRate / rate;
    auto frame = static_cast<std::size_t>(position);
    // The last frame has no successor, so it blends with itself.
    std::size_t next = std::min(frame + 1, clip.frames() - 1);
    auto fraction = static_cast<float>(position - static_cast<double>(frame));
    auto sample = [&](std::size_t at, int channel) {
        return clip.Value(at * clip.channels + (clip.channels == 2 ? channel : 0));
    };
    return {std::lerp(sample(frame, 0), sample(next, 0), fraction),
            std::lerp(sample(frame, 1), sample(next, 1), fraction)};
}

}  // namespace el
