#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/audio.h"

namespace el {

/// What the engine asks of a sound device: start, change and stop voices. The engine decides
/// when a voice ends (Audio keeps the clock), so a device only renders what it is told; it copies
/// from the clip whatever it needs while `Start` runs.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual void Start(Audio::VoiceId voice, const AudioClip& clip, VoiceMix mix, bool loop) = 0;
    virtual void SetMix(Audio::VoiceId voice, VoiceMix mix) = 0;
    /// Ends a voice; also called for voices that have reached their end.
    virtual void Stop(Audio::VoiceId voice) = 0;
    virtual void SetPaused(bool paused) = 0;
};

/// The device of the headless face, of tests and of machines without sound: it plays nothing
/// and remembers what it was asked, so tests can see every voice's clip, volume and pan.
class SilentAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        VoiceMix mix;
        bool loop = false;
    };

    void Start(Audio::VoiceId voice, const AudioClip& clip, VoiceMix mix, bool loop) override;
    void SetMix(Audio::VoiceId voice, VoiceMix mix) override;
    void Stop(Audio::VoiceId voice) override;
    void SetPaused(bool paused) override { _paused = paused; }

    /// The voices started and not yet stopped, by id.
    const std::map<Audio::VoiceId, Voice>& voices() const { return _voices; }
    /// Voices started in all, and the name of the last clip started.
    int startCount() const { return _startCount; }
    const std::string& lastClip() const { return _lastClip; }
    bool paused() const { return _paused; }

private:
    std::map<Audio::VoiceId, Voice> _voices;
    int _startCount = 0;
    std::string _lastClip;
    bool _paused = false;
};

}  // namespace el
