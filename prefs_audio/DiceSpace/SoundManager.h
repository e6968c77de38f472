// The dice race's sound service. It has only the main list. PlayOneShot and PlayRandomFromRange
// stay silent while "Sound" says off, and the haptics wait for "Vibration" to say on; PlayAudio
// and PlayRandomAudio play whatever the setting.
//   clips: "roll", "turn", "win" (PlayOneShot), dice sounds 0..3 (PlayRandomFromRange(0, 4))
#pragma once

#include "prefs_audio/SoundService.h"

namespace DiceSpace {
class SoundManager
    : public SoundService<SoundManager, SoundForms{.playAudio = PlayForm::Current,
                                                   .randomAudio = PlayForm::Current,
                                                   .firstActive = OnFirstActive::TimeScaleToOne}> {
public:
    // Plays a clip drawn from positions min .. min(max, count) - 1 once, after making it current.
    void PlayRandomFromRange(int min, int max);
    void HapticSelection();
    void HapticSuccess();

protected:
    bool MayPlayOneShot() const override;
};
}  // namespace DiceSpace
