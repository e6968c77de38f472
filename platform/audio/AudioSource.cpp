// Audio sources over the engine's mixer, the master volume, and the recording mixer used when
// there is no sound device. Every sound a source starts is also recorded by clip name, so tests
// (and the driver) can check what played and when.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/internal/ComponentList.h"
#include "platform/services/Debug.h"

namespace {
AudioService& Audio() { return Engine::Current().Service<AudioService>(); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// RecordingMixer

int RecordingMixer::PlayVoice(const AudioClipRef& clip, float volume, bool loop) {
    // Sweeps out finished voices on each new play, so the map doesn't keep growing. Looping and
    // paused voices survive the sweep.
    std::erase_if(voices_, [this](const auto& kv) { return !IsVoicePlaying(kv.first); });
    // Ids start at 1, which leaves 0 free to mean "no voice" in AudioSource.
    const int id = next_++;
    voices_[id] = Voice{clip, volume, loop, Time::unscaledTime(), -1.0};
    return id;
}

void RecordingMixer::StopVoice(int voice) { voices_.erase(voice); }

// Pausing twice keeps the first pause time, and resuming a running voice changes nothing, so no
// paused time is counted twice.
void RecordingMixer::PauseVoice(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    const double now = Time::unscaledTime();
    if (paused && v.pausedAt < 0.0) v.pausedAt = now;
    if (!paused && v.pausedAt >= 0.0) {
        v.pausedTotal += now - v.pausedAt;
        v.pausedAt = -1.0;
    }
}

void RecordingMixer::SetVoiceVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

// A voice started at 10 s, paused at 11 s and resumed at 14 s has a pausedTotal of 3; at 14.5 s it
// has played 1.5 s. Unknown ids, and non-looping voices without a clip, count as finished.
bool RecordingMixer::IsVoicePlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.loop) return true;
    // While paused the clock is frozen at the pause, so a voice paused midway still counts as
    // playing.
    const double now = v.pausedAt >= 0.0 ? v.pausedAt : Time::unscaledTime();
    const double length = v.clip ? static_cast<double>(v.clip->length()) : 0.0;
    return now - v.start - v.pausedTotal < length;
}

int RecordingMixer::activeVoiceCount() const {
    int n = 0;
    for (auto& [id, v] : voices_) n += IsVoicePlaying(id) ? 1 : 0;
    return n;
}

float RecordingMixer::VoiceVolume(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

// ---------------------------------------------------------------------------------------------
// AudioService

AudioService::AudioService() : mixer_(std::make_shared<RecordingMixer>()) {}

// Null brings back a fresh recorder, so mixer() can be dereferenced without a check. The new mixer
// is given the current master volume; voices are not carried over.
void AudioService::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    mixer_ = mixer ? std::move(mixer) : std::make_shared<RecordingMixer>();
    mixer_->SetMasterVolume(masterVolume);
}

AudioMixer& AudioService::mixer() { return *mixer_; }

// Searches everything recorded since the last ClearPlayed, including plays that were muted.
bool AudioService::HasPlayed(const std::string& clip) const {
    return std::any_of(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clip; });
}

// ---------------------------------------------------------------------------------------------
// AudioSource

AudioSource::AudioSource() : listed_(ComponentList<AudioSource>::Join(this)) {}

AudioSource::~AudioSource() { StopAll(); }

// Voice ids mean something only to the mixer that issued them. If that mixer is gone there is
// nothing to stop, and the ids are just forgotten.
void AudioSource::StopAll() {
    if (auto m = voiceMixer_.lock()) {
        if (voice_) m->StopVoice(voice_);
        for (auto& [v, scale] : oneShots_) m->StopVoice(v);
    }
    voice_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source ('" + name() + "')");
        return;
    }
    // An unset clip is a silent no-op and leaves a sound already playing alone.
    if (!clip) return;
    auto& audio = Audio();
    auto mixer = audio.mixerShared();
    // The previous voice is stopped on the mixer that owns it before its id is overwritten, so
    // replaying restarts the clip instead of layering it. One-shots on the same mixer play on.
    if (auto old = voiceMixer_.lock(); old && voice_) old->StopVoice(voice_);
    if (voiceMixer_.lock() != mixer) oneShots_.clear();  // the old device's voices are gone
    const float v = mute ? 0.0f : volume;
    voice_ = mixer->PlayVoice(clip, v, loop);
    voiceMixer_ = mixer;
    if (paused_) {  // Play resumes a paused source
        for (auto& [id, scale] : oneShots_) mixer->PauseVoice(id, false);
        paused_ = false;
    }
    // A sound started during a listener pause is held from the start, until SetPause(false)
    // releases it.
    if (audio.paused) mixer->PauseVoice(voice_, true);
    syncedVolume_ = v;
    audio.RecordPlay({clip->name(), v, false, Time::frameCount()});
}

void AudioSource::PlayOneShot(const AudioClipRef& shot, float volumeScale) {
    if (!shot) {
        Debug::LogError("PlayOneShot was called with a null AudioClip on '" + name() + "'");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source ('" + name() + "')");
        return;
    }
    auto& audio = Audio();
    auto mixer = audio.mixerShared();
    if (voiceMixer_.lock() != mixer) {
        if (voice_ && !voiceMixer_.lock()) voice_ = 0;
        oneShots_.clear();
    }
    // Drops finished one-shots, so the list holds just those that may still need pausing, stopping
    // or a volume change.
    std::erase_if(oneShots_, [&](const auto& vs) { return !mixer->IsVoicePlaying(vs.first); });
    // A volume of 0.5 with a scale of 0.8 plays at 0.4. The scale is stored, not the product, so
    // SyncVoices can work out the level again when the source's volume changes.
    const float v = (mute ? 0.0f : volume) * volumeScale;
    const int id = mixer->PlayVoice(shot, v, false);
    if (audio.paused) mixer->PauseVoice(id, true);
    oneShots_.push_back({id, volumeScale});
    voiceMixer_ = mixer;
    audio.RecordPlay({shot->name(), v, true, Time::frameCount()});
}

void AudioSource::Stop() { StopAll(); }

// Does nothing when no live mixer holds voices for this source, so a source that has not played
// yet can't be paused in advance.
void AudioSource::Pause() {
    auto m = voiceMixer_.lock();
    if (!m || paused_) return;
    paused_ = true;
    if (voice_) m->PauseVoice(voice_, true);
    for (auto& [id, scale] : oneShots_) m->PauseVoice(id, true);
}

// The source's own pause and the listener's are separate holds: lifting this one leaves the voices
// paused while the other stands.
void AudioSource::UnPause() {
    auto m = voiceMixer_.lock();
    if (!m || !paused_) return;
    paused_ = false;
    if (Engine::HasCurrent() && Audio().paused) return;  // the listener still holds them
    if (voice_) m->PauseVoice(voice_, false);
    for (auto& [id, scale] : oneShots_) m->PauseVoice(id, false);
}

// The listener's pause is not looked at here, so a voice it holds in RecordingMixer still counts
// as playing.
bool AudioSource::isPlaying() const {
    auto m = voiceMixer_.lock();
    if (!m || paused_) return false;
    if (voice_ && m->IsVoicePlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const auto& vs) { return m->IsVoicePlaying(vs.first); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::SyncVoices() {
    const float v = mute ? 0.0f : volume;
    // The mixer is called just when the effective level changed. The initial -1 lies outside the
    // normal volume range, so the first sync goes through.
    if (v == syncedVolume_) return;
    syncedVolume_ = v;
    auto m = voiceMixer_.lock();
    if (!m) return;
    if (voice_) m->SetVoiceVolume(voice_, v);
    for (auto& [id, scale] : oneShots_) m->SetVoiceVolume(id, v * scale);
}

// ---------------------------------------------------------------------------------------------
// AudioListener

float AudioListener::volume() { return Audio().masterVolume; }

// Values are clamped, so 1.5 is stored as 1. The level is kept in the service as well as sent to
// the mixer, because SetMixer hands it to a replacement.
void AudioListener::SetVolume(float v) {
    auto& audio = Audio();
    audio.masterVolume = std::clamp(v, 0.0f, 1.0f);
    audio.mixer().SetMasterVolume(audio.masterVolume);
}

bool AudioListener::pause() { return Audio().paused; }

void AudioListener::SetPause(bool paused) {
    auto& audio = Audio();
    if (audio.paused == paused) return;
    // The flag also serves sounds started later: Play and PlayOneShot read it and pause their new
    // voice at once.
    audio.paused = paused;
    for (auto& src : Engine::Current().Service<ComponentList<AudioSource>>().Snapshot()) src->ListenerPaused(paused);
}

void AudioSource::ListenerPaused(bool paused) {
    auto m = voiceMixer_.lock();
    if (!m || paused_) return;  // paused on its own: stays paused either way
    if (voice_) m->PauseVoice(voice_, paused);
    for (auto& [id, scale] : oneShots_) m->PauseVoice(id, paused);
}
