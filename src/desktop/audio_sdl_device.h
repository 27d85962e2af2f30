#pragma once
// The desktop's sound device, on SDL2_mixer.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio_device.h"

struct Mix_Chunk;

namespace el::desktop {

/// Plays the engine's voices through SDL2_mixer: one mixer channel a voice, volume by
/// Mix_Volume, pan by Mix_SetPanning. Each voice's clip is converted to the device's 16-bit
/// stereo samples when it starts; the voice owns that copy until the engine stops it. Owns the
/// audio subsystem and the open mixer while it lives.
class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the mixer at 44.1 kHz; nullptr (having logged why, once, as information) where no
    /// sound device can be opened: no sound card, `SDL_AUDIODRIVER=dummy` refused, a CI machine.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Start(Audio::VoiceId voice, const AudioClip& clip, VoiceMix mix, bool loop) override;
    void SetMix(Audio::VoiceId voice, VoiceMix mix) override;
    void Stop(Audio::VoiceId voice) override;
    void SetPaused(bool paused) override;

    /// Voices the engine has started and not yet stopped.
    int voiceCount() const { return static_cast<int>(_voices.size()); }

private:
    struct Voice {
        int channel = -1;
        std::vector<short> samples;  // interleaved stereo, what `chunk` points into
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioDevice() = default;
    /// A channel no voice of ours still sounds on, or -1.
    int FreeChannel() const;
    static void ApplyMix(int channel, VoiceMix mix);

    std::unordered_map<Audio::VoiceId, Voice> _voices;
    bool _paused = false;
};

/// The sound device for the desktop face: SDL2_mixer where it opens, else the silent device.
std::unique_ptr<AudioDevice> OpenDesktopAudio();

}  // namespace el::desktop
