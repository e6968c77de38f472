// The sound service family: each mode has a small service that owns one audio source and named
// lists of clips and plays a clip by name, at random or by position. The members are one design;
// what each does differently is spelled out by its SoundForms and by the few hooks it overrides.
//
// Play forms:
//   OneShot  play the clip once on top of whatever plays; the source's current clip stays
//   Current  make it the source's current clip and start the source (replaces what it played)
//   CurrentThenOneShot  make it the current clip, but play it as an overlapping one-shot
//
// Single instance: the first live service of a member class registers in its class-wide
// `Instance`; a newcomer while one lives removes its own whole object at once. A service whose
// scene was unloaded no longer counts as live, so each scene's own copy takes over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "platform/engine/RunScoped.h"

// A clip as the scene lists it: the name callers ask for (exact, case-sensitive) and the sound.
struct SoundClip {
    std::string name;
    AudioClipRef clip;
};

enum class PlayForm { OneShot, Current, CurrentThenOneShot };

// What the service does when it first becomes active.
enum class OnFirstActive { TimeScaleToOne, Nothing, Custom };

struct SoundForms {
    PlayForm playAudio = PlayForm::OneShot;  // PlayAudio(name, loop): the loop flag is always stored
    PlayForm randomAudio = PlayForm::Current;
    OnFirstActive firstActive = OnFirstActive::TimeScaleToOne;
    bool survivesSceneLoads = false;
};

template <class Self, SoundForms kForms>
class SoundService : public ScriptBehaviour {
public:
    using Clip = SoundClip;

    static inline RunScoped<Ref<Self>> Instance;

    // The main clips: looked up by PlayAudio, drawn from by PlayRandomAudio.
    std::vector<Clip> clips;

    void Awake() override {
        aSource = GetComponent<AudioSource>();
        if (Instance && Instance.get() != static_cast<Self*>(this)) {
            Destroy(gameObject());
            return;
        }
        Instance = Ref<Self>(static_cast<Self*>(this));
        if constexpr (kForms.survivesSceneLoads) DontDestroyOnLoad(gameObject());
    }

    void Start() override {
        if constexpr (kForms.firstActive == OnFirstActive::TimeScaleToOne) Time::SetTimeScale(1.0f);
        else if constexpr (kForms.firstActive == OnFirstActive::Custom) OnFirstActivation();
    }

    // Plays the named interface clip once at `volume`, after making it the current clip.
    void PlayOneShot(std::string_view name, float volume) {
        if (!MayPlayOneShot()) return;
        if (auto c = Find(OneShotClips(), name)) Play(c, PlayForm::CurrentThenOneShot, volume);
    }

    void PlayAudio(std::string_view name, bool loop) {
        auto c = Find(clips, name);
        if (!c || !aSource) return;
        BeforePlayAudio();
        aSource->loop = loop;
        Play(c, kForms.playAudio, 1.0f);
    }

    virtual void PlayRandomAudio() {
        if (clips.empty()) return;
        const int at = Random::Range(0, static_cast<int>(clips.size()));
        Play(clips[static_cast<size_t>(at)].clip, kForms.randomAudio, 1.0f);
    }

    virtual void StopAudio() {
        if (aSource) aSource->Stop();
    }
    void PauseAudio() {
        if (aSource) aSource->Pause();
    }

    Ref<AudioSource> source() const { return aSource; }

protected:
    // The list PlayOneShot looks in (the main list unless a member has interface clips).
    virtual const std::vector<Clip>& OneShotClips() const { return clips; }
    // A member that honours a sound setting says no here.
    virtual bool MayPlayOneShot() const { return true; }
    virtual void BeforePlayAudio() {}
    virtual void OnFirstActivation() {}

    // First entry with this name and a clip; nullptr when there is none.
    static AudioClipRef Find(const std::vector<Clip>& list, std::string_view name) {
        for (const auto& c : list)
            if (c.name == name) return c.clip;
        return nullptr;
    }

    void Play(const AudioClipRef& clip, PlayForm form, float volume) {
        if (!clip || !aSource) return;
        switch (form) {
            case PlayForm::OneShot:
                aSource->PlayOneShot(clip, volume);
                break;
            case PlayForm::Current:
                aSource->clip = clip;
                aSource->Play();
                break;
            case PlayForm::CurrentThenOneShot:
                aSource->clip = clip;
                aSource->PlayOneShot(clip, volume);
                break;
        }
    }

    Ref<AudioSource> aSource;
};

// Members that also keep a list of interface clips, which PlayOneShot looks in.
template <class Self, SoundForms kForms>
class SoundServiceWithUi : public SoundService<Self, kForms> {
public:
    using Clip = SoundClip;
    std::vector<Clip> uiClips;

protected:
    const std::vector<Clip>& OneShotClips() const override { return uiClips; }
};
