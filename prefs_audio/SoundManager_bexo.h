// The bubble wrap's sound service. PlayOneShot looks in the main list; PlayAudio switches the
// source back on (StopAudio switches it off); random pops come from popoPitClipslist, never its
// last entry; PlayIndexWiseAudio plays by position (0 on press, 1 on release).
#pragma once

#include "prefs_audio/SoundService.h"

class SoundManager_bexo
    : public SoundService<SoundManager_bexo, SoundForms{.playAudio = PlayForm::OneShot,
                                                        .randomAudio = PlayForm::Current,
                                                        .firstActive = OnFirstActive::TimeScaleToOne}> {
public:
    std::vector<AudioClipRef> popoPitClipslist;

    void PlayIndexWiseAudio(int index);
    void PlayRandomAudio() override;
    void StopAudio() override;

protected:
    void BeforePlayAudio() override;
};
