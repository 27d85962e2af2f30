/*
 * Turns requests for music, effects and vibration into engine calls, gated by three switches that
 * are copied from the session in Start and written back on each flip. Effects are looked up by
 * type, then take one of three routes: the shared source, a point in the scene, or a short-lived
 * object that a coroutine removes. Music has a single path, which start-up, the toggle and
 * UpdateMusic share. Until Start has run, the switches hold their field defaults, not the player's
 * stored choice.
 */
#include "audio/sound_controller.h"

#include <algorithm>

#include "persistence/data_manager.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/vibration.h"

namespace exitlane {

namespace {
constexpr int kVibrationMs = 30;

/// Stores a switch the player flipped: under its own key (0 when on, 1 when off), and as the
/// session's flag in the save document, which the controller of the next scene load and of the
/// next run starts from.
void StoreSwitch(const char* key, bool UserSaveModel::*flag, bool on) {
    el::Prefs().SetInt(key, on ? 0 : 1);
    // Set before the save, so that the document written carries the new value.
    DataManager::Session().*flag = on;
    DataManager::SaveData();
}
}  // namespace

void SoundController::Start() {
    const UserSessionModel& session = DataManager::Session();
    _fxEnable = session.IsSoundOn;
    _musicEnable = session.IsMusicOn;
    _vibrationEnable = session.IsVibrationOn;
    if (_fxEnable)
        PlayBackgroundMusic(_bgMusicClip);
}

void SoundController::PlayBackgroundMusic(const el::AudioClip* clip) {
    // The music switch is tested here, so callers may ask without checking it. A missing source or
    // clip leaves whatever is playing untouched.
    if (!_musicEnable || !_bgMusicSource || !clip)
        return;
    _bgMusicSource->Stop();
    _bgMusicSource->clip = clip;
    _bgMusicSource->SetVolume(_musicVolume);
    _bgMusicSource->Play();
}

const el::AudioClip* SoundController::GetClip(SoundType audioType) const {
    switch (audioType) {
        case SoundType::WinSound:
            return _winClip;
        case SoundType::FailSound:
            return _dieClip;
        case SoundType::CrashSound:
            return _crashClip;
        case SoundType::CarRidesSound:
            return _carRidesClip;
        case SoundType::Button:
            return _buttonClip;
        // Has no clip, so it shares the null result with values outside the enum, which each
        // PlayAudio treats as silence.
        case SoundType::CoinSound:
            break;
    }
    return nullptr;
}

void SoundController::PlayAudio(SoundType type) {
    if (!_fxEnable)
        return;
    if (!oneShotGameObject) {
        el::GameObject& object = scene().CreateObject("Sound");
        oneShotGameObject = &object;
        oneShotAudioSource = &object.AddComponent<el::AudioSource>();
    }
    oneShotAudioSource->SetVolume(_fxVolume);
    if (const el::AudioClip* clip = GetClip(type))
        oneShotAudioSource->PlayOneShot(*clip);
}

void SoundController::PlayAudio(SoundType type, el::Vec3 position, float volume) {
    if (!_fxEnable)
        return;
    if (const el::AudioClip* clip = GetClip(type))
        el::AudioSource::PlayClipAtPoint(scene(), *clip, position,
                                         std::clamp(volume * _fxVolume, 0.0f, 1.0f));
}

void SoundController::PlayAudio(SoundType type, float volume) {
    const el::AudioClip* clip = GetClip(type);
    // Without a clip there is nothing to time the object's removal by, so none is made.
    if (!_fxEnable || !clip)
        return;
    el::GameObject& object = scene().CreateObject("Sound");
    auto& source = object.AddComponent<el::AudioSource>();
    // The request is clamped before scaling: volume 2 with _fxVolume 0.4 gives 0.4, whereas the
    // positional overload clamps the product and gives 0.8.
    source.SetVolume(std::clamp(volume, 0.0f, 1.0f) * _fxVolume);
    source.PlayOneShot(*clip);
    StartCoroutine(DestroyAfter(&object, static_cast<float>(clip->length())));
}

// Takes a handle, not a pointer, because the object may be gone before the wait ends; Get then
// yields null and nothing is destroyed.
el::Routine SoundController::DestroyAfter(el::Handle<el::GameObject> object, float seconds) {
    co_await el::Wait(seconds);
    if (el::GameObject* target = object.Get())
        scene().Destroy(*target);
}

void SoundController::ToggleMusic(bool& state) {
    bool wasOn = _musicEnable;
    // Must flip before the call below, since PlayBackgroundMusic returns at once while the switch
    // is off.
    _musicEnable = !_musicEnable;
    if (wasOn) {
        if (_bgMusicSource)
            _bgMusicSource->Stop();
    } else {
        PlayBackgroundMusic(_bgMusicClip);
    }
    state = _musicEnable;
    StoreSwitch("musicState", &UserSaveModel::IsMusicOn, _musicEnable);
}

void SoundController::ToggleFX(bool& state) {
    // Gates later effects only; one that is already playing runs to its end. The incoming value of
    // `state` is ignored.
    _fxEnable = !_fxEnable;
    state = _fxEnable;
    StoreSwitch("sfxState", &UserSaveModel::IsSoundOn, _fxEnable);
}

void SoundController::ToggleVibration(bool& state) {
    _vibrationEnable = !_vibrationEnable;
    state = _vibrationEnable;
    StoreSwitch("vibrationState", &UserSaveModel::IsVibrationOn, _vibrationEnable);
}

void SoundController::UpdateMusic() {
    if (_musicEnable)
        PlayBackgroundMusic(_bgMusicClip);
    else if (_bgMusicSource)
        _bgMusicSource->Stop();
}

void SoundController::StartVibration() {
    if (_vibrationEnable)
        el::Vibrate(kVibrationMs);
}

void SoundController::Destroy() {
    scene().Destroy(gameObject());
}

}  // namespace exitlane
