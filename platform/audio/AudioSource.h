// Audio sources and the master volume. The engine's mixer interface is backed by real sound in
// the desktop runtime and by a recorder in tests (every play is recorded by clip name).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

class AudioMixer;

class AudioSource : public Behaviour {
public:
    AudioSource();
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
    bool isPlaying() const;  // the clip or a one-shot is sounding (not while paused)

    void OnEnable() override;   // plays the clip when playOnAwake
    void OnDisable() override;  // stops its sounds, as a silenced source does

    // The engine keeps voices' volumes in step with `volume` and `mute` once a frame.
    void SyncVoices();

private:
    friend class AudioListener;
    void StopAll();
    void ListenerPaused(bool paused);
    std::weak_ptr<AudioMixer> voiceMixer_;  // the mixer that holds this source's voices
    int voice_ = 0;                       // the clip's voice, 0 when none
    std::vector<std::pair<int, float>> oneShots_;  // voice and volume scale
    bool paused_ = false;
    float syncedVolume_ = -1.0f;
    std::shared_ptr<void> listed_;  // membership of the engine's audio source list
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

// The mixer used without a sound device: it remembers each voice and counts it as playing for
// its clip's length in unscaled time (looping voices until stopped); paused time does not count.
class RecordingMixer : public AudioMixer {
public:
    int PlayVoice(const AudioClipRef& clip, float volume, bool loop) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    void SetVoiceVolume(int voice, float volume) override;
    bool IsVoicePlaying(int voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    float masterVolume() const { return masterVolume_; }
    int activeVoiceCount() const;
    float VoiceVolume(int voice) const;

private:
    struct Voice {
        AudioClipRef clip;
        float volume;
        bool loop;
        double start;       // unscaled time when it started
        double pausedAt;    // < 0 while running
        double pausedTotal = 0.0;
    };
    std::map<int, Voice> voices_;
    int next_ = 1;
    float masterVolume_ = 1.0f;
};

struct PlayedSound {
    std::string clip;
    float volume;
    bool oneShot;
    long frame;
    bool heard = true;  // its volume and the master volume were above 0 when it started
};

// The engine's audio service: the current mixer (a recorder unless the runtime installs a real one)
// and the record of every sound started.
class AudioService {
public:
    AudioService();
    float masterVolume = 1.0f;
    bool paused = false;
    std::shared_ptr<AudioMixer> mixerShared() const { return mixer_; }
    void SetMixer(std::shared_ptr<AudioMixer> mixer);
    AudioMixer& mixer();
    const std::vector<PlayedSound>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    void RecordPlay(PlayedSound p) {
        p.heard = p.volume > 0.0f && masterVolume > 0.0f;
        played_.push_back(std::move(p));
    }
    bool HasPlayed(const std::string& clip) const;

private:
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<PlayedSound> played_;
};
