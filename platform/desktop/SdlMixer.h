// SdlMixer: the engine's sound through SDL2_mixer. Clips become Mix_Chunks once (cached per clip);
// each voice gets its own channel so one-shots overlap; the master volume applies at once. The
// device buffer is 512 frames at 44.1 kHz (about 12 ms), so a pop is heard within the frame.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"

struct Mix_Chunk;

class SdlMixer : public AudioMixer {
public:
    // Opens the sound device; false (with a log line) when there is none.
    bool Open();
    ~SdlMixer() override;

    int PlayVoice(const AudioClipRef& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    void SetVoiceVolume(int voice, float volume) override;
    bool IsVoicePlaying(int voice) const override;
    void SetMasterVolume(float volume) override;
    // Pauses or resumes every channel (the window was minimised or restored).
    void PauseAll(bool paused);

    bool open() const { return open_; }
    int channels() const { return channels_; }
    static constexpr int kBufferFrames = 512;
    static constexpr int kStartChannels = 32;
    static constexpr int kMaxChannels = 256;

private:
    Mix_Chunk* Chunk(const AudioClipRef& clip);
    int ChannelOf(int voice) const;  // -1 once the voice's channel went to another voice
    struct Cached {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> bytes;
    };
    std::map<const AudioClip*, Cached> chunks_;
    std::vector<int> owner_;  // channel -> voice playing on it
    int nextVoice_ = 1;
    int channels_ = 0;
    int rate_ = 44100;
    int deviceChannels_ = 2;
    bool open_ = false;
    std::map<int, int> voiceChannel_;
};
