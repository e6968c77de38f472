// The main sound service: menus, the mini-game hub, the settings and the antistress boards,
// the 3D pop-its and the shape and shadow games ask it for clips by name.
//   uiClips (PlayOneShot, volume 1): "Click", "Select", "PopitLevelUp", "miniCompleteSound"
//   clips (PlayAudio, loop false):   "pop", "pop1".."pop5", "correct", "Incorrect"
#pragma once

#include "prefs_audio/SoundService.h"

class SoundManager
    : public SoundServiceWithUi<SoundManager, SoundForms{.playAudio = PlayForm::OneShot,
                                                         .randomAudio = PlayForm::Current,
                                                         .firstActive = OnFirstActive::TimeScaleToOne}> {
public:
    // Flips the process-wide master volume: exactly 1 becomes 0, anything else becomes 1.
    void ToggleMusic();
};
