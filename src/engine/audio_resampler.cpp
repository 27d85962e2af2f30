#include "engine/audio_resampler.h"

#include <algorithm>
#include <cmath>

namespace el {

std::vector<float> ToDeviceSamples(const AudioClip& clip, int rate) {
    std::size_t frames = clip.frames();
    if (frames == 0 || clip.sampleRate <= 0 || rate <= 0)
        return {};
    double step = static_cast<double>(clip.sampleRate) / rate;
    auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
    std::vector<float> out(outFrames * 2);
    auto sample = [&](std::size_t frame, int channel) {
        return clip.Value(frame * clip.channels + (clip.channels == 2 ? channel : 0));
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        double position = static_cast<double>(i) * step;
        auto frame = static_cast<std::size_t>(position);
        std::size_t next = std::min(frame + 1, frames - 1);
        auto fraction = static_cast<float>(position - static_cast<double>(frame));
        for (int channel = 0; channel < 2; ++channel)
            out[i * 2 + channel] =
                std::lerp(sample(frame, channel), sample(next, channel), fraction);
    }
    return out;
}

}  // namespace el
