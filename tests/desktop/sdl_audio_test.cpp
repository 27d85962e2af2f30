// The desktop's sound and vibration on SDL, where no real sound card or rumble exists.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "desktop/audio_sdl_device.h"
#include "engine/engine.h"
#include "platform/log.h"
#include "sdl/vibration_sdl_haptic.h"

namespace {

using el::desktop::OpenDesktopAudio;
using el::desktop::SdlAudioDevice;

el::AudioClip MakeClip(int channels, int sampleRate, double seconds) {
    el::AudioClip clip;
    clip.name = "tone";
    clip.channels = channels;
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<std::size_t>(seconds * sampleRate) * channels,
                        el::AudioClip::ToSample(0.25f));
    return clip;
}

TEST(SdlAudioTest, DummyDriverOpensAndPlaysVoicesToTheirEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    el::Engine engine;
    auto opened = SdlAudioDevice::Open();
    ASSERT_NE(opened, nullptr) << "SDL2_mixer should open on the dummy driver";
    SdlAudioDevice* device = opened.get();
    engine.audio().SetDevice(std::move(opened));

    // Mono, stereo and another rate; more voices than the mixer has channels.
    const el::AudioClip clips[] = {MakeClip(1, 44100, 0.2), MakeClip(2, 44100, 0.2),
                                   MakeClip(1, 22050, 0.2)};
    auto& source = engine.scene().CreateObject("speaker").AddComponent<el::AudioSource>();
    for (int i = 0; i < 40; ++i)
        source.PlayOneShot(clips[i % 3], 0.5f);
    source.clip = &clips[1];
    source.loop = true;
    source.Play();
    EXPECT_GT(device->voiceCount(), 0);
    EXPECT_LE(device->voiceCount(), 32);
    source.SetVolume(0.3f);
    engine.SetPaused(true);
    engine.SetPaused(false);

    for (int i = 0; i < 15; ++i)
        engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.audio().playingCount(), 1);  // only the looping clip is left
    EXPECT_LE(device->voiceCount(), 1);
    source.Stop();
    EXPECT_EQ(device->voiceCount(), 0);
}

TEST(SdlAudioTest, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    el::log::Capture capture;
    std::unique_ptr<el::AudioDevice> device = OpenDesktopAudio();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    ASSERT_NE(dynamic_cast<el::SilentAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, el::LogLevel::Info);
    EXPECT_NE(capture.lines()[0].text.find("plays silently"), std::string::npos);

    el::Engine engine;
    engine.audio().SetDevice(std::move(device));
    auto& source = engine.scene().CreateObject("speaker").AddComponent<el::AudioSource>();
    el::AudioClip clip = MakeClip(1, 44100, 0.1);
    source.PlayOneShot(clip);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(capture.lines().size(), 1u);
}

// SDL's "disk" driver writes what the mixer outputs to a file, in real time: 16-bit stereo here.
TEST(SdlAudioTest, PanAndVolumeReachTheRightChannels) {
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("exitlane-audio-" + std::to_string(getpid()));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    auto device = SdlAudioDevice::Open();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!device)
        GTEST_SKIP() << "this SDL has no disk audio driver";

    el::AudioClip tone;
    tone.name = "tone";
    for (int i = 0; i < 44100 / 5; ++i)
        tone.samples.push_back(
            el::AudioClip::ToSample(0.5f * std::sin(2 * el::kPi * 440 * i / 44100.0f)));
    device->Start(1, tone, {1.0f, -1.0f}, true);  // hard left
    device->Start(2, tone, {0.5f, 1.0f}, true);   // hard right, half as loud
    // The driver paces itself like a sound card: wait until a good part of a second is out.
    for (int wait = 0; wait < 100 && (!std::filesystem::exists(out) ||
                                      std::filesystem::file_size(out) < 44100 * 4 / 2);
         ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    device.reset();

    std::vector<short> samples(std::filesystem::file_size(out) / sizeof(short));
    std::ifstream(out, std::ios::binary)
        .read(reinterpret_cast<char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(short)));
    std::filesystem::remove(out);
    ASSERT_GE(samples.size(), 44100u);

    // Left holds the first voice at full volume, right the second at half of it.
    double left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        left = std::max(left, std::abs(samples[i] / 32768.0));
        right = std::max(right, std::abs(samples[i + 1] / 32768.0));
    }
    EXPECT_NEAR(left, 0.5, 0.05);
    EXPECT_NEAR(right, 0.25, 0.05);
}

TEST(SdlAudioTest, DesktopVibratorIsThereWithOrWithoutARumble) {
    std::unique_ptr<el::Vibrator> vibrator = el::sdl::OpenDesktopVibrator();
    ASSERT_NE(vibrator, nullptr);
    vibrator->Vibrate(30);
}

}  // namespace
