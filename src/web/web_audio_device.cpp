#include "web/web_audio_device.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/audio_resampler.h"
#include "platform/log.h"

// clang-format off
/// Calls exitlane_connect_audio once, after the player's first touch, click or key, in a task of
/// its own once the frame that answers it is drawn: browsers keep a page's sound off until then,
/// and making the audio context is left until its sound can be heard.
EM_JS(void, exitlane_connect_audio_on_first_input, (), {
    var types = ["pointerdown", "touchstart", "keydown"];
    var once = function() {
        types.forEach(function(type) { window.removeEventListener(type, once, true); });
        requestAnimationFrame(function() { setTimeout(function() { _exitlane_connect_audio(); }); });
    };
    types.forEach(function(type) { window.addEventListener(type, once, true); });
});
// clang-format on

namespace el::web {

namespace {

/// The device waiting for the player's first touch to connect.
WebAudioDevice* waiting = nullptr;

/// Holds SDL's mixing off the voices while it lives, once the device is open.
struct MixingHeld {
    explicit MixingHeld(unsigned device) : device(device) {
        if (device != 0)
            SDL_LockAudioDevice(device);
    }
    ~MixingHeld() {
        if (device != 0)
            SDL_UnlockAudioDevice(device);
    }
    MixingHeld(const MixingHeld&) = delete;
    MixingHeld& operator=(const MixingHeld&) = delete;
    unsigned device;
};

}  // namespace

void WebAudioDevice::Connect() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info("No sound device ({0}); the game plays silently", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = this;
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        log::Info("No sound device ({0}); the game plays silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(_device, _paused ? 1 : 0);
}

WebAudioDevice::~WebAudioDevice() {
    if (waiting == this)
        waiting = nullptr;
    if (_device == 0)
        return;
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
        float left = voice.mix.volume * std::min(1.0f, 1 - voice.mix.pan);
        float right = voice.mix.volume * std::min(1.0f, 1 + voice.mix.pan);
        for (std::size_t i = 0; i < frames && voice.frame < voice.frames; ++i) {
            auto [l, r] = DeviceFrame(voice.clip, AudioClip::kSampleRate, voice.frame);
            out[i * 2] += l * left;
            out[i * 2 + 1] += r * right;
            if (++voice.frame == voice.frames && voice.loop)
                voice.frame = 0;
        }
    }
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void WebAudioDevice::Start(Audio::VoiceId id, const AudioClip& clip, VoiceMix mix, bool loop) {
    std::size_t frames = DeviceFrameCount(clip, AudioClip::kSampleRate);
    if (frames == 0)
        return;
    Voice voice{clip, frames, 0, loop, mix};
    MixingHeld held(_device);
    _voices.insert_or_assign(id, std::move(voice));
}

void WebAudioDevice::SetMix(Audio::VoiceId id, VoiceMix mix) {
    MixingHeld held(_device);
    if (auto it = _voices.find(id); it != _voices.end())
        it->second.mix = mix;
}

void WebAudioDevice::Stop(Audio::VoiceId id) {
    MixingHeld held(_device);
    _voices.erase(id);
}

void WebAudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (_device != 0)
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

std::unique_ptr<AudioDevice> OpenWebAudio() {
    auto device = std::make_unique<WebAudioDevice>();
    waiting = device.get();
    exitlane_connect_audio_on_first_input();
    return device;
}

}  // namespace el::web

/// Connects the sound device after the player's first touch
/// (exitlane_connect_audio_on_first_input).
extern "C" EMSCRIPTEN_KEEPALIVE void exitlane_connect_audio() {
    if (el::web::WebAudioDevice* device = std::exchange(el::web::waiting, nullptr))
        device->Connect();
}
