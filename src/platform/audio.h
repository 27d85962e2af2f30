#pragma once
// Sound: clips of samples, audio sources on scene objects, and the engine's voices.
//
//   source.clip = &clips.Get("music");
//   source.loop = true;
//   source.Play();
//   source.PlayOneShot(clips.Get("click"), 0.8f);     // overlaps whatever is playing
//   el::AudioSource::PlayClipAtPoint(scene, clips.Get("crash"), carPosition, 0.5f);

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace el {

class AudioDevice;
class Scene;
class Transform;

/// A named sound: 16-bit PCM samples, interleaved when stereo, kept as the sound devices play
/// them (half the room floats would take). Playing copies what the device needs, so a clip may go
/// away while it is still heard.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    /// The sample that stands for 1.0, the loudest a clip can be.
    static constexpr float kFullScale = 32767;

    std::string name;
    int sampleRate = kSampleRate;
    /// 1 (mono) or 2 (stereo, left sample first).
    int channels = 1;
    std::vector<std::int16_t> samples;

    /// A value in [-1, 1] as a sample: clamped to that range and rounded.
    static std::int16_t ToSample(float value);
    /// Sample `index` as a value in [-1, 1].
    float Value(std::size_t index) const { return samples[index] / kFullScale; }
    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    /// Seconds the clip lasts.
    double length() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

/// How loud one voice plays and where: `pan` runs from -1 (left) through 0 to +1 (right).
struct VoiceMix {
    float volume = 1;
    float pan = 0;

    bool operator==(const VoiceMix&) const = default;
};

/// The engine's sound: every voice playing on the audio device, and the clock that ends them.
/// A voice lasts its clip's length on the engine's real-time clock (the unscaled frame time,
/// which stands still while the application is paused), whatever device plays it, so the silent
/// device and a real one answer `IsPlaying` alike. Owns the device, silent until a backend installs
/// another.
class Audio {
public:
    using VoiceId = std::uint64_t;

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Backends install their device here; nullptr goes back to the silent one. Voices playing on
    /// the old device end.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() const { return *_device; }

    /// Starts a voice of `clip` (volume clamped to 0...1, pan to -1...1); 0 for an empty clip.
    VoiceId Play(const AudioClip& clip, VoiceMix mix, bool loop);
    /// Changes the volume and pan of a playing voice.
    void SetMix(VoiceId voice, VoiceMix mix);
    void Stop(VoiceId voice);
    /// The voice was started and has neither been stopped nor reached its clip's end (a looping
    /// voice plays until stopped).
    bool IsPlaying(VoiceId voice) const;
    int playingCount() const { return static_cast<int>(_voices.size()); }

    /// Moves the clock on by `seconds` and ends the voices that have reached their end; called by
    /// the engine at the start of every frame.
    void Advance(double seconds);
    /// Seconds until the first voice that is not looping reaches its end; infinity when none.
    double SecondsUntilAVoiceEnds() const;
    /// Pauses and resumes the device; the clock stands still meanwhile.
    void SetPaused(bool paused);
    bool isPaused() const { return _paused; }

    /// The mix of a sound at `position` heard from `listener` (nullptr: at the origin, facing +z):
    /// full `volume` within `minDistance`, falling linearly to silence at `maxDistance`; panned
    /// by the direction of the sound across the listener's right axis.
    static VoiceMix Spatialize(const Transform* listener, Vec3 position, float volume,
                               float minDistance, float maxDistance);
    /// The scene's listener: its first active object tagged "MainCamera", or nullptr.
    static const Transform* Listener(const Scene& scene);

private:
    struct Voice {
        double end = 0;
        bool loop = false;
    };
    std::unique_ptr<AudioDevice> _device;
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
    double _clock = 0;
    bool _paused = false;
};

/// Plays clips from its object. One main clip (`clip`, `Play`, `Stop`, `loop`) and any number of
/// one-shot plays that overlap it and each other. A spatial source is panned and attenuated by its
/// object's position relative to the scene's listener, followed as it moves. Everything it plays
/// stops when it is disabled or destroyed. Owns nothing but the ids of its voices.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    /// The main clip, or none; it must live until `Play` has been called (the voice copies it).
    const AudioClip* clip = nullptr;
    /// The main clip starts again at its end until stopped; read when it starts.
    bool loop = false;
    /// Panned and attenuated relative to the listener instead of centred at full volume.
    bool spatial = false;
    /// Distances of the spatial rolloff: full volume up to `minDistance`, silent from
    /// `maxDistance`. The defaults suit a camera some 35 units above the lot.
    float minDistance = 40;
    float maxDistance = 120;

    float volume() const { return _volume; }
    /// Clamped to 0...1; applies at once to everything playing.
    void SetVolume(float volume);

    /// Stops the main clip and starts `clip` from its beginning; one-shots go on. Nothing starts
    /// without a clip or while the source is not active and enabled.
    void Play();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Anything this source started is still heard.
    bool isPlaying() const;
    /// Plays `clip` once at `volume() * volumeScale`, over whatever is playing.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

    /// Plays `clip` once at `position`: a temporary spatial source on a new root object named
    /// "One shot audio", which destroys itself when the clip has ended. Answers that object.
    static GameObject& PlayClipAtPoint(Scene& scene, const AudioClip& clip, Vec3 position,
                                       float volume = 1);

protected:
    void Update() override;
    void OnDisable() override;

private:
    Audio& audio() const;
    VoiceMix MixAt(float volume) const;
    void Forget();

    struct OneShot {
        Audio::VoiceId voice;
        float volumeScale;
    };
    float _volume = 1;
    Audio::VoiceId _main = 0;
    std::vector<OneShot> _oneShots;
    bool _destroyWhenDone = false;
};

}  // namespace el
