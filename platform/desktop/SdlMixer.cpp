#include "platform/desktop/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/services/Debug.h"

namespace {
// The SDL2_mixer functions the game calls. The game's clips are synthesized and handed over as raw
// samples, so it links SDL2_mixer built without any codec (scripts/desktop_libs.sh, as the
// browser build does) and takes the functions as they are. Debian's own SDL2_mixer, the stand-in
// where that one was not built, brings a dozen more libraries for codecs the game never plays, and
// loading them costs more than a bare SDL program's whole start: that one is loaded when the sound
// device opens (on the opening worker), never before the first frame, unless the build links it
// (KELVARO_LINK_MIXER).
#define KELVARO_MIXER_FUNCTIONS(X)                                                                                     \
    X(OpenAudio) X(QuerySpec) X(AllocateChannels) X(HaltChannel) X(FreeChunk) X(CloseAudio) X(GetChunk) \
    X(QuickLoad_RAW) X(PlayChannel) X(Volume) X(Pause) X(Resume) X(Playing) X(MasterVolume)

struct MixerApi {
#define KELVARO_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    KELVARO_MIXER_FUNCTIONS(KELVARO_MIXER_FIELD)
#undef KELVARO_MIXER_FIELD
    std::string error;  // why the library could not be used; empty when it can
};

MixerApi LoadMixerApi() {
    MixerApi api;
#if defined(KELVARO_MIXER_LINKED) || defined(__EMSCRIPTEN__)
#define KELVARO_MIXER_TAKE(name) api.name = &::Mix_##name;
    KELVARO_MIXER_FUNCTIONS(KELVARO_MIXER_TAKE)
#undef KELVARO_MIXER_TAKE
#else
    // Loaded for the rest of the process: its audio thread may run until the device closes at exit.
    void* library = SDL_LoadObject(KELVARO_MIXER_LIBRARY);
    if (!library) {
        api.error = std::string("cannot load ") + KELVARO_MIXER_LIBRARY + ": " + SDL_GetError();
        return api;
    }
#define KELVARO_MIXER_FIND(name)                                                          \
    api.name = reinterpret_cast<decltype(&::Mix_##name)>(SDL_LoadFunction(library, "Mix_" #name));   \
    if (!api.name && api.error.empty()) api.error = std::string(KELVARO_MIXER_LIBRARY) + " has no Mix_" #name;
    KELVARO_MIXER_FUNCTIONS(KELVARO_MIXER_FIND)
#undef KELVARO_MIXER_FIND
#endif
    return api;
}

// Loads the library the first time (from whichever thread opens the device first).
const MixerApi& Mix() {
    static const MixerApi api = LoadMixerApi();
    return api;
}
}  // namespace

bool SdlMixer::Open() {
    if (open_) return true;
    if (const std::string& error = Mix().error; !error.empty()) {
        Debug::LogError("Sound: no sound library: " + error);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("Sound: no audio device: ") + SDL_GetError());
        return false;
    }
    if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Debug::LogError(std::string("Sound: cannot open the sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    Mix().QuerySpec(&rate_, &format, &deviceChannels_);
    channels_ = Mix().AllocateChannels(kStartChannels);
    owner_.assign(static_cast<size_t>(channels_), 0);
    open_ = true;
    return true;
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    Mix().HaltChannel(-1);
    for (auto& [k, c] : chunks_)
        if (c.chunk) Mix().FreeChunk(c.chunk);
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::Chunk(const AudioClipRef& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // The address now belongs to another clip: the old chunk is not playing it any more.
        for (int ch = 0; ch < channels_; ++ch)
            if (Mix().GetChunk(ch) == it->second.chunk) Mix().HaltChannel(ch);
        Mix().FreeChunk(it->second.chunk);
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
    c.chunk = Mix().QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

int SdlMixer::PlayVoice(const AudioClipRef& clip, float volume, bool loop) {
    if (!open_ || !clip) return 0;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    int ch = Mix().PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 && channels_ < kMaxChannels) {
        // Every channel is busy (a storm of pops): add more and try again.
        channels_ = Mix().AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        owner_.resize(static_cast<size_t>(channels_), 0);
        ch = Mix().PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) return 0;
    Mix().Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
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
    if (int ch = ChannelOf(voice); ch >= 0) Mix().HaltChannel(ch);
}

void SdlMixer::PauseVoice(int voice, bool paused) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        if (paused) Mix().Pause(ch);
        else Mix().Resume(ch);
    }
}

void SdlMixer::SetVoiceVolume(int voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix().Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlMixer::IsVoicePlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix().Playing(ch) != 0;
}

void SdlMixer::SetMasterVolume(float volume) {
    if (open_) Mix().MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixer::PauseAll(bool paused) {
    if (!open_) return;
    if (paused) Mix().Pause(-1);
    else Mix().Resume(-1);
}
