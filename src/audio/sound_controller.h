#pragma once

#include "core/singleton.h"
#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace exitlane {

/// The game's sound effects, by what happened.
enum class SoundType {
    WinSound = 1,
    FailSound = 2,
    CoinSound = 3,
    CrashSound = 4,
    CarRidesSound = 5,
    Button = 6,
};

/// Plays the background music and the sound effects and holds the player's three switches:
/// sound effects, music and vibration. Effects are asked for by type and played from the clips
/// the scene configures; a type without a clip plays nothing. The switches start from the
/// session on the first frame; flipping one stores its own preference key ("sfxState",
/// "musicState", "vibrationState": 0 on, 1 off). Owns the shared one-shot "Sound" object it
/// creates on the first effect.
class SoundController : public Singleton<SoundController> {
public:
    bool _musicEnable = true;
    bool _fxEnable = true;
    bool _vibrationEnable = true;
    /// Volume of the music, 0 to 1; configured.
    float _musicVolume = 1;
    /// Volume of the effects, 0 to 1; configured.
    float _fxVolume = 1;
    /// The source that plays the music; configured.
    el::AudioSource* _bgMusicSource = nullptr;
    /// Configured clips; any of them may be missing.
    const el::AudioClip* _bgMusicClip = nullptr;
    const el::AudioClip* _dieClip = nullptr;
    const el::AudioClip* _buttonClip = nullptr;
    const el::AudioClip* _winClip = nullptr;
    const el::AudioClip* _crashClip = nullptr;
    const el::AudioClip* _carRidesClip = nullptr;
    /// The shared effect player, made on the first effect and again after a scene load.
    el::Handle<el::GameObject> oneShotGameObject;
    el::Handle<el::AudioSource> oneShotAudioSource;

    /// Plays the effect of `type` once on the shared "Sound" object; effects overlap.
    void PlayAudio(SoundType type);
    /// Plays the effect of `type` once at `position`, at `volume` times the effect volume.
    void PlayAudio(SoundType type, el::Vec3 position, float volume);
    /// Plays the effect of `type` once on an object of its own, removed when the clip ends.
    void PlayAudio(SoundType type, float volume);
    /// The clip of `audioType`, or nullptr.
    const el::AudioClip* GetClip(SoundType audioType) const;

    /// Flip a switch, store its key, and report its new state in `state`. Music starts from its
    /// beginning when switched on and stops when switched off.
    void ToggleMusic(bool& state);
    void ToggleFX(bool& state);
    void ToggleVibration(bool& state);
    /// Starts the music from its beginning when the music switch is on, else stops it.
    void UpdateMusic();
    /// A 30 ms vibration when vibration is on.
    void StartVibration();
    /// Destroys the controller's scene object.
    void Destroy();

protected:
    void Start() override;

private:
    void PlayBackgroundMusic(const el::AudioClip* clip);
    el::Routine DestroyAfter(el::Handle<el::GameObject> object, float seconds);
};

}  // namespace exitlane
