// The Varnel coin board's sound service: PlayAudio replaces the current clip, and random pops
// overlap each other.
#pragma once

#include "prefs_audio/SoundService.h"

namespace Varnel {
class SoundManagerVarnel
    : public SoundServiceWithUi<SoundManagerVarnel, SoundForms{.playAudio = PlayForm::Current,
                                                               .randomAudio = PlayForm::CurrentThenOneShot,
                                                               .firstActive = OnFirstActive::TimeScaleToOne}> {};
}  // namespace Varnel
