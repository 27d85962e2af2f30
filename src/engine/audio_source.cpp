/*
 * Plays one main clip and any number of overlapping one-shots through the engine's Audio,
 * remembering their voice ids to adjust or stop them later. SetVolume and, for spatial sources,
 * Update push a fresh mix from MixAt to these voices. Stopping, disabling and destroying the
 * source all go through Forget, which silences and drops them.
 */
#include <algorithm>

#include "engine/engine.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace el {

AudioSource::~AudioSource() {
    // An object freed without its disable step (a detached hierarchy) still falls silent.
    Forget();
}

Audio& AudioSource::audio() const {
    return scene().engine().audio();
}

VoiceMix AudioSource::MixAt(float volume) const {
    if (!spatial)
        return {volume, 0};
    return Audio::Spatialize(Audio::Listener(scene()), transform().position(), volume, minDistance,
                             maxDistance);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    audio().SetMix(_main, MixAt(_volume));
    // One-shots keep their own scale: source volume 0.5 with scale 0.5 plays at 0.25.
    for (const OneShot& shot : _oneShots)
        audio().SetMix(shot.voice, MixAt(_volume * shot.volumeScale));
}

void AudioSource::Play() {
    // The old voice ends even when there is nothing to start, so a source has at most one main
    // voice.
    audio().Stop(_main);
    _main = 0;
    if (!clip || !isActiveAndEnabled())
        return;
    _main = audio().Play(*clip, MixAt(_volume), loop);
}

void AudioSource::Stop() {
    Forget();
}

bool AudioSource::isPlaying() const {
    if (audio().IsPlaying(_main))
        return true;
    return std::ranges::any_of(_oneShots,
                               [&](const OneShot& shot) { return audio().IsPlaying(shot.voice); });
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled())
        return;
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !audio().IsPlaying(shot.voice); });
    Audio::VoiceId voice = audio().Play(oneShot, MixAt(_volume * volumeScale), false);
    // Id 0 means that nothing started, so there is no voice to track.
    if (voice)
        _oneShots.push_back({voice, volumeScale});
}

GameObject& AudioSource::PlayClipAtPoint(Scene& scene, const AudioClip& clip, Vec3 position,
                                         float volume) {
    GameObject& object = scene.CreateObject("One shot audio");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    // Position, spatial and volume are set before Play so that the voice starts with the right
    // mix.
    source.spatial = true;
    source.clip = &clip;
    source.SetVolume(volume);
    source._destroyWhenDone = true;
    source.Play();
    source.clip = nullptr;  // the caller's clip may go away; the voice has what it needs
    return object;
}

void AudioSource::Update() {
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !audio().IsPlaying(shot.voice); });
    // Done once neither the main voice nor a one-shot sounds; an empty clip never starts, so its
    // object goes at the first Update.
    if (_destroyWhenDone && !isPlaying()) {
        scene().Destroy(gameObject());
        return;
    }
    if (spatial) {
        audio().SetMix(_main, MixAt(_volume));
        for (const OneShot& shot : _oneShots)
            audio().SetMix(shot.voice, MixAt(_volume * shot.volumeScale));
    }
}

void AudioSource::OnDisable() {
    Forget();
}

void AudioSource::Forget() {
    // With no voices it returns before audio(), so the destructor of a silent source does not
    // reach for the scene.
    if (_main == 0 && _oneShots.empty())
        return;
    audio().Stop(_main);
    for (const OneShot& shot : _oneShots)
        audio().Stop(shot.voice);
    _main = 0;
    _oneShots.clear();
}

}  // namespace el
