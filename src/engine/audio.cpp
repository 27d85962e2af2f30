/*
 * Keeps the clock and the table of playing voices, and tells a sound device what to start, change
 * and stop. A voice gets its end time when it is played, and only Advance moves the clock towards
 * it, dropping the voices that are due. Pausing halts clock and device together, so the two stay
 * in step. The silent device plays nothing and records what it was asked.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio_device.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace el {

std::int16_t AudioClip::ToSample(float value) {
    // Clamped first, since a value beyond full scale would not fit 16 bits; 1.5 gives the same
    // sample as 1.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * kFullScale));
}

Audio::Audio() : _device(std::make_unique<SilentAudioDevice>()) {}

Audio::~Audio() {
    for (auto& [id, voice] : _voices)
        _device->Stop(id);
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    for (auto& [id, voice] : _voices)
        _device->Stop(id);
    // Voices do not carry over: the new device was never given their clips. Their ids then count
    // as not playing.
    _voices.clear();
    _device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    // A device installed during a pause must start out paused too.
    _device->SetPaused(_paused);
}

Audio::VoiceId Audio::Play(const AudioClip& clip, VoiceMix mix, bool loop) {
    if (clip.frames() == 0)
        return 0;
    mix.volume = std::clamp(mix.volume, 0.0f, 1.0f);
    mix.pan = std::clamp(mix.pan, -1.0f, 1.0f);
    VoiceId id = _nextVoice++;
    // At clock 10, a clip of 2.5 seconds ends at 12.5. For a looping voice the end is stored but
    // ignored.
    _voices[id] = Voice{_clock + clip.length(), loop};
    _device->Start(id, clip, mix, loop);
    return id;
}

void Audio::SetMix(VoiceId voice, VoiceMix mix) {
    if (!_voices.contains(voice))
        return;
    mix.volume = std::clamp(mix.volume, 0.0f, 1.0f);
    mix.pan = std::clamp(mix.pan, -1.0f, 1.0f);
    _device->SetMix(voice, mix);
}

void Audio::Stop(VoiceId voice) {
    // `erase` returns 0 for an unknown or finished voice, so the device is not told twice.
    if (_voices.erase(voice))
        _device->Stop(voice);
}

bool Audio::IsPlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && (it->second.loop || _clock < it->second.end);
}

void Audio::Advance(double seconds) {
    if (_paused)
        return;
    _clock += seconds;
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (!it->second.loop && _clock >= it->second.end) {
            _device->Stop(it->first);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

double Audio::SecondsUntilAVoiceEnds() const {
    // Stays infinite when no voice is due to end, with nothing playing or only loops.
    double first = std::numeric_limits<double>::infinity();
    for (const auto& [id, voice] : _voices)
        if (!voice.loop)
            first = std::min(first, voice.end - _clock);
    return std::max(first, 0.0);
}

void Audio::SetPaused(bool paused) {
    _paused = paused;
    _device->SetPaused(paused);
}

VoiceMix Audio::Spatialize(const Transform* listener, Vec3 position, float volume,
                           float minDistance, float maxDistance) {
    Vec3 offset = listener ? position - listener->position() : position;
    // Undoes the listener's rotation, so that `local.x` is measured along the listener's own
    // sideways axis. Without a listener, the position counts from the origin.
    Vec3 local = listener ? listener->rotation().Inverse().Rotate(offset) : offset;
    float distance = local.Length();

    float gain = 1;
    if (distance >= maxDistance)
        gain = 0;
    else if (distance > minDistance)
        gain = (maxDistance - distance) / (maxDistance - minDistance);
    // An offset of 3 sideways and 4 ahead has length 5 and pans 0.6; at distance 0 there is no
    // direction, so the pan is centred.
    float pan = distance > 0 ? std::clamp(local.x / distance, -1.0f, 1.0f) : 0.0f;
    return {std::clamp(volume, 0.0f, 1.0f) * gain, pan};
}

const Transform* Audio::Listener(const Scene& scene) {
    GameObject* camera = scene.FindObjectWithTag("MainCamera");
    return camera ? &camera->transform() : nullptr;
}

void SilentAudioDevice::Start(Audio::VoiceId voice, const AudioClip& clip, VoiceMix mix,
                              bool loop) {
    _voices[voice] = Voice{clip.name, mix, loop};
    ++_startCount;
    _lastClip = clip.name;
}

void SilentAudioDevice::SetMix(Audio::VoiceId voice, VoiceMix mix) {
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.mix = mix;
}

void SilentAudioDevice::Stop(Audio::VoiceId voice) {
    _voices.erase(voice);
}

}  // namespace el
