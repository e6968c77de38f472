#include "platform/desktop/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/services/Debug.h"

bool SdlMixer::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("Sound: no audio device: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Debug::LogError(std::string("Sound: cannot open the sound device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &deviceChannels_);
    channels_ = Mix_AllocateChannels(kStartChannels);
    owner_.assign(static_cast<size_t>(channels_), 0);
    open_ = true;
    return true;
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::Chunk(const AudioClipRef& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // The address now belongs to another clip: the old chunk is not playing it any more.
        for (int ch = 0; ch < channels_; ++ch)
            if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    // Float samples at the clip's rate -> signed 16-bit at the device's rate and channel count,
    // resampled linearly (the game's clips are made at 44.1 kHz, so this is normally a copy).
    const int inCh = std::max(1, clip->channels());
    const auto& s = clip->samples();
    const size_t inFrames = s.size() / static_cast<size_t>(inCh);
    if (inFrames == 0 || clip->sampleRate() <= 0) return nullptr;
    const double step = static_cast<double>(clip->sampleRate()) / static_cast<double>(rate_);
    const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;
    Cached c;
    c.clip = clip;
    c.bytes.resize(outFrames * static_cast<size_t>(deviceChannels_) * sizeof(std::int16_t));
    auto* out = reinterpret_cast<std::int16_t*>(c.bytes.data());
    for (size_t f = 0; f < outFrames; ++f) {
        const double pos = static_cast<double>(f) * step;
        const size_t i0 = std::min(inFrames - 1, static_cast<size_t>(pos));
        const size_t i1 = std::min(inFrames - 1, i0 + 1);
        const float k = static_cast<float>(pos - static_cast<double>(i0));
        for (int ch = 0; ch < deviceChannels_; ++ch) {
            const int src = std::min(ch, inCh - 1);
            const float a = s[i0 * static_cast<size_t>(inCh) + static_cast<size_t>(src)];
            const float b = s[i1 * static_cast<size_t>(inCh) + static_cast<size_t>(src)];
            const float v = std::clamp(a + (b - a) * k, -1.0f, 1.0f);
            out[f * static_cast<size_t>(deviceChannels_) + static_cast<size_t>(ch)] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        }
    }
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

int SdlMixer::PlayVoice(const AudioClipRef& clip, float volume, bool loop) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 && channels_ < kMaxChannels) {
        // Every channel is busy (a storm of pops): add more and try again.
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        owner_.resize(static_cast<size_t>(channels_), 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) return 0;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int voice = nextVoice_++;
    owner_[static_cast<size_t>(ch)] = voice;
    voiceChannel_[voice] = ch;
    // Forget voices whose channels were taken over, so the map stays small.
    if (voiceChannel_.size() > static_cast<size_t>(channels_) * 4)
        std::erase_if(voiceChannel_, [this](const auto& kv) { return owner_[static_cast<size_t>(kv.second)] != kv.first; });
    return voice;
}

int SdlMixer::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    return owner_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void SdlMixer::StopVoice(int voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixer::PauseVoice(int voice, bool paused) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        if (paused) Mix_Pause(ch);
        else Mix_Resume(ch);
    }
}

void SdlMixer::SetVoiceVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlMixer::IsVoicePlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixer::SetMasterVolume(float volume) {
    if (open_) Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixer::PauseAll(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}
