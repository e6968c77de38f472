// The pea-pop screens' sound service: the main service's forms, without the master-volume switch.
// Nothing in code calls it; its operations are there for the scene's controls.
#pragma once

#include "prefs_audio/SoundService.h"

class SoundManagerPeaPop
    : public SoundServiceWithUi<SoundManagerPeaPop, SoundForms{.playAudio = PlayForm::OneShot,
                                                               .randomAudio = PlayForm::Current,
                                                               .firstActive = OnFirstActive::TimeScaleToOne}> {};
