#pragma once
// The browser's sound device: SDL's audio (Web Audio underneath) with our own mixing.

#include <memory>
#include <unordered_map>

#include "engine/audio_device.h"

namespace el::web {

/// Mixes the engine's voices into one 44.1 kHz float stereo stream that SDL hands to the page's
/// Web Audio context. Each voice keeps a copy of its clip as it was made (16-bit, at its own rate:
/// starting a voice costs no more than that copy, and the clip is turned into the device's stereo
/// frames as they are mixed), its place in it, its loop flag and its mix. The page resumes the
/// audio context on the first touch or click (browsers keep it silent until then). Its voices are
/// kept from the start, and SDL's audio, whose Web Audio context takes a while to make, opens after
/// that first touch (`Connect`); until then, or where it cannot open, the voices play in silence.
/// Owns SDL's audio subsystem and the open device while it lives.
class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    /// Opens SDL's audio and starts mixing the voices into it; where the page has no sound, logs
    /// why as information and stays silent.
    void Connect();
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    void Start(Audio::VoiceId voice, const AudioClip& clip, VoiceMix mix, bool loop) override;
    void SetMix(Audio::VoiceId voice, VoiceMix mix) override;
    void Stop(Audio::VoiceId voice) override;
    void SetPaused(bool paused) override;

private:
    struct Voice {
        AudioClip clip;
        std::size_t frames = 0;  // the clip's length in device frames
        std::size_t frame = 0;   // the next device frame to mix
        bool loop = false;
        VoiceMix mix;
    };

    static void Fill(void* self, unsigned char* stream, int bytes);
    void Mix(float* out, std::size_t frames);

    unsigned _device = 0;  // 0 until Connect opens it
    bool _paused = false;
    std::unordered_map<Audio::VoiceId, Voice> _voices;
};

/// The sound device for the web face: a WebAudioDevice that connects after the player's first
/// touch, click or key.
std::unique_ptr<AudioDevice> OpenWebAudio();

}  // namespace el::web
