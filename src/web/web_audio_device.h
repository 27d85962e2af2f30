#pragma once
// The browser's sound device: SDL's audio (Web Audio underneath) with our own mixing.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio_device.h"

namespace el::web {

/// Mixes the engine's voices into one 44.1 kHz float stereo stream that SDL hands to the page's
/// Web Audio context. Each voice keeps its clip as stereo samples at the device rate, its place in
/// them, its loop flag and its mix. The page resumes the audio context on the first touch or click
/// (browsers keep it silent until then). Owns SDL's audio subsystem and the open device while it
/// lives.
class WebAudioDevice : public AudioDevice {
public:
    /// Opens the device; nullptr (having logged why as information) where the page has no sound.
    static std::unique_ptr<WebAudioDevice> Open();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    void Start(Audio::VoiceId voice, const AudioClip& clip, VoiceMix mix, bool loop) override;
    void SetMix(Audio::VoiceId voice, VoiceMix mix) override;
    void Stop(Audio::VoiceId voice) override;
    void SetPaused(bool paused) override;

private:
    struct Voice {
        std::vector<float> samples;  // interleaved stereo at the device rate
        std::size_t frame = 0;
        bool loop = false;
        VoiceMix mix;
    };

    WebAudioDevice() = default;
    static void Fill(void* self, unsigned char* stream, int bytes);
    void Mix(float* out, std::size_t frames);

    unsigned _device = 0;
    std::unordered_map<Audio::VoiceId, Voice> _voices;
};

/// The sound device for the web face: WebAudioDevice where it opens, else the silent device.
std::unique_ptr<AudioDevice> OpenWebAudio();

}  // namespace el::web
