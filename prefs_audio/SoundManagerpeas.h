// The pea pod's sound service: only the main list, PlayAudio replaces the current clip and may
// add a soft-impact haptic (no setting consulted), and it leaves the time scale alone.
#pragma once

#include "prefs_audio/SoundService.h"

class SoundManagerpeas
    : public SoundService<SoundManagerpeas, SoundForms{.playAudio = PlayForm::Current,
                                                       .randomAudio = PlayForm::Current,
                                                       .firstActive = OnFirstActive::Nothing}> {
public:
    // Replaces the two-argument form: plays as the current clip, then a soft-impact haptic if
    // `vibration`, whether or not the clip was found.
    void PlayAudio(std::string_view name, bool loop, bool vibration);

    bool IsPlaying() const;
    float Volume() const;
    void SetVolume(float volume);
};
