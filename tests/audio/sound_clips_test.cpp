// The game's synthesised clips: there, pleasant to the ear, and the music loops without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "audio/sound_clips.h"

namespace {

using exitlane::SoundClips;

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0;
    for (std::size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

float LargestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float step = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(SoundClipsTest, EveryClipIsAudibleUnclippedAndFreeOfOffset) {
    const SoundClips& clips = SoundClips::Shared();
    struct Case {
        const char* name;
        double minLength, maxLength;
        bool loops;
    };
    const Case cases[] = {
        {"crash", 0.2, 1.0, false}, {"carRides", 0.3, 1.2, false}, {"win", 0.8, 2.5, false},
        {"fail", 0.5, 1.5, false},  {"button", 0.02, 0.15, false}, {"coin", 0.2, 0.8, false},
        {"music", 8.0, 16.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const el::AudioClip* clip = clips.Find(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, el::AudioClip::kSampleRate);
        EXPECT_GE(clip->length(), c.minLength);
        EXPECT_LE(clip->length(), c.maxLength);

        std::vector<float> s(clip->samples.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = clip->Value(i);
        float peak = Peak(s, 0, s.size());
        EXPECT_LE(peak, 0.9f);
        EXPECT_GE(peak, 0.3f);
        double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
        EXPECT_LT(std::abs(mean), 1e-3);
        // No sudden jumps: the steepest step stays far below a click's.
        EXPECT_LT(LargestStep(s, 0, s.size()), 0.5f);

        if (c.loops) {
            // The seam is no step at all: its jump is no larger than those just around it.
            std::size_t window = 441;  // 10 ms
            float around =
                std::max(LargestStep(s, 0, window), LargestStep(s, s.size() - window, s.size()));
            EXPECT_LE(std::abs(s.front() - s.back()), around);
            EXPECT_LT(std::abs(s.front() - s.back()), 0.01f);
        } else {
            // Starts and ends in silence, with short fades rather than a click.
            EXPECT_LT(std::abs(s.front()), 1e-3f);
            EXPECT_LT(std::abs(s.back()), 1e-3f);
            EXPECT_LT(Peak(s, 0, 10), 0.2f);
            EXPECT_LT(Peak(s, s.size() - 10, s.size()), 0.2f);
        }
    }
    EXPECT_EQ(clips.Find("horn"), nullptr);
}

TEST(SoundClipsTest, SynthesisIsTheSameOnEveryRun) {
    SoundClips again = SoundClips::Synthesize();
    const SoundClips& shared = SoundClips::Shared();
    for (const char* name : {"crash", "carRides", "win", "fail", "button", "coin", "music"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(again.Find(name)->samples, shared.Find(name)->samples);
    }
}

}  // namespace
