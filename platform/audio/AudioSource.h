// Audio sources and the master volume. The engine's mixer interface is backed by real sound in
// the desktop runtime and by a recorder in tests (every play is recorded by clip name).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;
    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);  // overlaps, ignores loop
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
};

class AudioListener {
public:
    static float volume();  // process-wide master volume 0..1, applied at once
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool paused);
};

// What sources ask of the sound device. Voices are ids; a voice ends by itself at the clip's end.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual int PlayVoice(const AudioClipRef& clip, float volume, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void PauseVoice(int voice, bool paused) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual bool IsVoicePlaying(int voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

struct PlayedSound {
    std::string clip;
    float volume;
    bool oneShot;
    long frame;
};

// The engine's audio service: the current mixer (a recorder unless the runtime installs a real one)
// and the record of every sound started.
class AudioService {
public:
    AudioService();
    void SetMixer(std::shared_ptr<AudioMixer> mixer);
    AudioMixer& mixer();
    const std::vector<PlayedSound>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    void RecordPlay(PlayedSound p) { played_.push_back(std::move(p)); }
    bool HasPlayed(const std::string& clip) const;

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<PlayedSound> played_;
};
