// A clip turned into the stereo samples a sound device plays.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio_resampler.h"

namespace {

struct ResampleCase {
    const char* what;
    int channels;
    int sampleRate;
    std::vector<float> samples;  // each kept to 16 bits
    std::vector<float> want;     // interleaved stereo at 44.1 kHz
};

class AudioResamplerTest : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(AudioResamplerTest, GivesStereoAtTheDeviceRate) {
    const ResampleCase& c = GetParam();
    el::AudioClip clip{
        .name = c.what, .sampleRate = c.sampleRate, .channels = c.channels, .samples = {}};
    for (float value : c.samples)
        clip.samples.push_back(el::AudioClip::ToSample(value));
    std::vector<float> got;
    for (std::size_t i = 0; i < el::DeviceFrameCount(clip, el::AudioClip::kSampleRate); ++i) {
        auto [left, right] = el::DeviceFrame(clip, el::AudioClip::kSampleRate, i);
        got.insert(got.end(), {left, right});
    }
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    // Within a step of 16 bits, which is all a kept sample can differ by.
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.want[i], 1 / el::AudioClip::kFullScale) << c.what << ", sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, AudioResamplerTest,
    ::testing::Values(
        ResampleCase{"mono at the device rate plays on both sides",
                     1,
                     44100,
                     {0.5f, -0.25f},
                     {0.5f, 0.5f, -0.25f, -0.25f}},
        ResampleCase{"stereo at the device rate stays as it is",
                     2,
                     44100,
                     {0.1f, 0.2f, 0.3f, 0.4f},
                     {0.1f, 0.2f, 0.3f, 0.4f}},
        // Half the rate: twice the frames, each new one halfway between its neighbours; the last
        // holds the clip's last sample.
        ResampleCase{
            "half the rate", 1, 22050, {0, 1, -1}, {0, 0, 0.5f, 0.5f, 1, 1, 0, 0, -1, -1, -1, -1}},
        ResampleCase{"twice the rate, stereo",
                     2,
                     88200,
                     {0, 1, 0.2f, 0.8f, 0.4f, 0.6f, 0.6f, 0.4f},
                     {0, 1, 0.4f, 0.6f}},
        ResampleCase{"no samples", 1, 44100, {}, {}},
        ResampleCase{"no rate", 1, 0, {0.5f, 0.5f}, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
