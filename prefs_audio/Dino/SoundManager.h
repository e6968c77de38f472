// The dinosaur mode's sound service. It is made by the splash, survives every scene load and
// carries the process-wide haptics flag that boards, toys and the dice race read before each
// haptic. When it first becomes active it takes the master volume from "SoundVolume" and the flag
// from "HapticEnabled"; it leaves the time scale alone.
#pragma once

#include "prefs_audio/SoundService.h"
#include "platform/engine/RunScoped.h"

namespace Dino {
class SoundManager
    : public SoundServiceWithUi<SoundManager, SoundForms{.playAudio = PlayForm::Current,
                                                         .randomAudio = PlayForm::CurrentThenOneShot,
                                                         .firstActive = OnFirstActive::Custom,
                                                         .survivesSceneLoads = true}> {
public:
    // True while haptics are on; false until a dinosaur service has started.
    static inline RunScoped<bool> isHaptic{false};

    // Re-reads the haptics setting into isHaptic (and logs it).
    void SetHapticFlag();

    // Makes the service when none lives (the splash's usually does): a scene whose haptics follow
    // isHaptic calls this, so the flag holds the setting however the run reached the scene.
    static void EnsureOne();

protected:
    void OnFirstActivation() override;
};
}  // namespace Dino
