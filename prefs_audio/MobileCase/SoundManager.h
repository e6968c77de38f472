// The phone-case coin board's sound service: the Varnel service's forms.
#pragma once

#include "prefs_audio/SoundService.h"

namespace MobileCase {
class SoundManager
    : public SoundServiceWithUi<SoundManager, SoundForms{.playAudio = PlayForm::Current,
                                                         .randomAudio = PlayForm::CurrentThenOneShot,
                                                         .firstActive = OnFirstActive::TimeScaleToOne}> {};
}  // namespace MobileCase
