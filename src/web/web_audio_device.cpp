/*
 * Plays the engine's voices through an SDL callback that adds them into one stereo buffer. Start,
 * SetMix and Stop change the voice table under the device lock, because SDL does not run the
 * callback while that lock is held. A voice that has played to its end stays in the table, silent,
 * until Stop or another Start with its id.
 */
#include "web/web_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio_resampler.h"
#include "platform/log.h"

namespace el::web {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info("No sound device ({0}); the game plays silently", SDL_GetError());
        return nullptr;
    }
    auto result = std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    // The callback keeps this raw pointer; returning the unique_ptr moves only the ownership, not
    // the object.
    want.userdata = result.get();
    // The last 0 allows no format changes, so SDL converts where needed and Fill gets the format
    // asked for.
    result->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (result->_device == 0) {
        log::Info("No sound device ({0}); the game plays silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused; without this the callback would not run.
    SDL_PauseAudioDevice(result->_device, 0);
    return result;
}

WebAudioDevice::~WebAudioDevice() {
    // After a failed open, Open has already quit the subsystem; this keeps it from being quit
    // twice.
    if (_device == 0)
        return;
    // Closed first, so the callback is finished with `_voices` before the members are destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WebAudioDevice::Fill(void* self, unsigned char* stream, int bytes) {
    auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    // Mix adds to what is in the buffer, so it must start from silence.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    static_cast<WebAudioDevice*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}

void WebAudioDevice::Mix(float* out, std::size_t frames) {
    for (auto& [id, voice] : _voices) {
        std::size_t total = voice.samples.size() / 2;
        // Pan only lowers the far side: at 0.5 the left gain is halved and the right stays full;
        // at 0 both are full.
        float left = voice.mix.volume * std::min(1.0f, 1 - voice.mix.pan);
        float right = voice.mix.volume * std::min(1.0f, 1 + voice.mix.pan);
        for (std::size_t i = 0; i < frames && voice.frame < total; ++i) {
            out[i * 2] += voice.samples[voice.frame * 2] * left;
            out[i * 2 + 1] += voice.samples[voice.frame * 2 + 1] * right;
            if (++voice.frame == total && voice.loop)
                voice.frame = 0;
        }
    }
    // Voices add up: two samples of 0.8 make 1.6, which is held at 1.
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void WebAudioDevice::Start(Audio::VoiceId id, const AudioClip& clip, VoiceMix mix, bool loop) {
    // Converted before the lock is taken, so the callback is not held up by the work.
    Voice voice{ToDeviceSamples(clip, AudioClip::kSampleRate), 0, loop, mix};
    if (voice.samples.empty())
        return;
    SDL_LockAudioDevice(_device);
    _voices.insert_or_assign(id, std::move(voice));
    SDL_UnlockAudioDevice(_device);
}

void WebAudioDevice::SetMix(Audio::VoiceId id, VoiceMix mix) {
    SDL_LockAudioDevice(_device);
    if (auto it = _voices.find(id); it != _voices.end())
        it->second.mix = mix;
    SDL_UnlockAudioDevice(_device);
}

void WebAudioDevice::Stop(Audio::VoiceId id) {
    SDL_LockAudioDevice(_device);
    _voices.erase(id);
    SDL_UnlockAudioDevice(_device);
}

void WebAudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

std::unique_ptr<AudioDevice> OpenWebAudio() {
    if (auto device = WebAudioDevice::Open())
        return device;
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace el::web
