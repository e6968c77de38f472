/*
 * Plays pea pod clips through the shared service with an optional haptic on top; without a source
 * it reports not playing and volume 0.
 */
#include "prefs_audio/SoundManagerpeas.h"

#include "platform/services/Haptics.h"

void SoundManagerpeas::PlayAudio(std::string_view name, bool loop, bool vibration) {
    SoundService::PlayAudio(name, loop);
    if (vibration) Haptics::SoftImpact();
}

bool SoundManagerpeas::IsPlaying() const { return aSource && aSource->isPlaying(); }

float SoundManagerpeas::Volume() const { return aSource ? aSource->volume : 0.0f; }

void SoundManagerpeas::SetVolume(float volume) {
    if (aSource) aSource->volume = volume;
}
