#include "desktop/audio_sdl_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio_resampler.h"
#include "platform/log.h"

namespace el::desktop {

namespace {

constexpr int kChannels = 32;

/// The clip as the device's samples: 16-bit stereo at 44.1 kHz.
std::vector<short> ToShortSamples(const AudioClip& clip) {
    std::size_t frames = DeviceFrameCount(clip, AudioClip::kSampleRate);
    std::vector<short> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        auto [left, right] = DeviceFrame(clip, AudioClip::kSampleRate, i);
        out[i * 2] = AudioClip::ToSample(left);
        out[i * 2 + 1] = AudioClip::ToSample(right);
    }
    return out;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info("No sound device ({0}); the game plays silently", SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts for the hardware, so every chunk stays 16-bit
    // stereo at 44.1 kHz.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        log::Info("No sound device ({0}); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : _voices)
        Mix_FreeChunk(voice.chunk);
    _voices.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FreeChannel() const {
    for (int channel = 0; channel < kChannels; ++channel)
        if (!Mix_Playing(channel))
            return channel;
    return -1;
}

void SdlAudioDevice::ApplyMix(int channel, VoiceMix mix) {
    Mix_Volume(channel, static_cast<int>(std::lround(mix.volume * MIX_MAX_VOLUME)));
    auto side = [](float gain) {
        return static_cast<Uint8>(std::lround(255 * std::min(1.0f, gain)));
    };
    Mix_SetPanning(channel, side(1 - mix.pan), side(1 + mix.pan));
}

void SdlAudioDevice::Start(Audio::VoiceId id, const AudioClip& clip, VoiceMix mix, bool loop) {
    // With every channel busy the voice stays silent; the engine still keeps its time.
    int channel = FreeChannel();
    if (channel < 0)
        return;
    Voice voice;
    voice.samples = ToShortSamples(clip);
    if (voice.samples.empty())
        return;
    voice.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(voice.samples.data()),
                                    static_cast<Uint32>(voice.samples.size() * sizeof(short)));
    if (!voice.chunk)
        return;
    ApplyMix(channel, mix);
    if (Mix_PlayChannel(channel, voice.chunk, loop ? -1 : 0) < 0) {
        Mix_FreeChunk(voice.chunk);
        return;
    }
    if (_paused)
        Mix_Pause(channel);
    voice.channel = channel;
    _voices.emplace(id, std::move(voice));  // the samples' buffer moves along, unchanged
}

void SdlAudioDevice::SetMix(Audio::VoiceId id, VoiceMix mix) {
    auto it = _voices.find(id);
    // A voice that has ended by itself may have given its channel to another.
    if (it != _voices.end() && Mix_GetChunk(it->second.channel) == it->second.chunk)
        ApplyMix(it->second.channel, mix);
}

void SdlAudioDevice::Stop(Audio::VoiceId id) {
    auto it = _voices.find(id);
    if (it == _voices.end())
        return;
    Voice& voice = it->second;
    if (Mix_GetChunk(voice.channel) == voice.chunk)
        Mix_HaltChannel(voice.channel);
    Mix_FreeChunk(voice.chunk);  // frees the chunk only: the samples are the voice's own
    _voices.erase(it);
}

void SdlAudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

std::unique_ptr<AudioDevice> OpenDesktopAudio() {
    if (auto device = SdlAudioDevice::Open())
        return device;
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace el::desktop
