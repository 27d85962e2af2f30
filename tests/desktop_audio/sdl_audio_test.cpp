// The desktop's sound and vibration on SDL, where no real sound card or rumble exists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "desktop/audio_sdl_device.h"
#include "desktop/vibration_sdl_haptic.h"
#include "engine/engine.h"
#include "platform/log.h"

namespace {

using el::desktop::OpenDesktopAudio;
using el::desktop::SdlAudioDevice;

// Plays generated clips through an `AudioSource` into a device handed to the engine, then compares
// what the engine counts as playing with the voices the device holds. SDL picks its driver from
// the process-wide SDL_AUDIODRIVER variable, so each audio test sets it before opening a device:
// one takes the dummy driver, the other a name that cannot open, to reach the silent fallback.
// Vibration is only checked to give an object that can be called.
el::AudioClip MakeClip(int channels, int sampleRate, double seconds) {
    el::AudioClip clip;
    clip.name = "tone";
    clip.channels = channels;
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<std::size_t>(seconds * sampleRate) * channels, 0.25f);
    return clip;
}

TEST(SdlAudioTest, DummyDriverOpensAndPlaysVoicesToTheirEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    el::Engine engine;
    auto opened = SdlAudioDevice::Open();
    ASSERT_NE(opened, nullptr) << "SDL2_mixer should open on the dummy driver";
    // Taken before the move empties `opened`, so the voice count can still be read once the engine
    // has the device.
    SdlAudioDevice* device = opened.get();
    engine.audio().SetDevice(std::move(opened));

    // Mono, stereo and another rate; more voices than the mixer has channels.
    const el::AudioClip clips[] = {MakeClip(1, 44100, 0.2), MakeClip(2, 44100, 0.2),
                                   MakeClip(1, 22050, 0.2)};
    auto& source = engine.scene().CreateObject("speaker").AddComponent<el::AudioSource>();
    // With the looping clip below, this asks for 41 voices, while the device may hold 32 at most.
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

    // Fifteen frames of 1/60 s make 0.25 s, past the 0.2 s each clip lasts.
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
    // Set back at once, because the variable outlives this test and would reach later ones in the
    // same process.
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
    // The source counts as playing even on the silent device, and playing adds no second log line.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(SdlAudioTest, DesktopVibratorIsThereWithOrWithoutARumble) {
    std::unique_ptr<el::Vibrator> vibrator = el::desktop::OpenDesktopVibrator();
    ASSERT_NE(vibrator, nullptr);
    vibrator->Vibrate(30);
}

}  // namespace
