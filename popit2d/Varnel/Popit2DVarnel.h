// Varnel::Popit2DVarnel: a Varnel coin board (see Popit2DCoinBoard for how it plays). Its bubbles
// are its own children; pops pay nothing, and a cleared board counts one coin a frame into its
// level, then adds them all to the total. Pops give a selection haptic.
#pragma once

#include "popit2d/Popit2DCoinBoard.h"
#include "prefs_audio/Varnel/GlobalVars.h"
#include "prefs_audio/Varnel/SoundManagerVarnel.h"

namespace Varnel {
class SelectionManagerVarnel;

struct Popit2DVarnelTraits {
    using Manager = SelectionManagerVarnel;
    using Sounds = SoundManagerVarnel;
    using Facade = Varnel::GlobalVars;
    static Ref<SelectionManagerVarnel> ConfettiManager();
    static constexpr bool kOwnTransformHoldsBubbles = true;
    static constexpr bool kFindsLevelManager = true;
    static constexpr const char* kEnableLog = nullptr;
    static constexpr const char* kHitLog = nullptr;
    static constexpr bool kSoundFollowsSetting = true;
    static constexpr PopHaptic kHaptic = PopHaptic::Selection;
    static constexpr bool kHapticFollowsSetting = true;
    static constexpr const char* kHapticLog = nullptr;
    static constexpr CoinPay kPay = CoinPay::CountInOnClear;
    static constexpr bool kMisspeltAdRequest = true;
};

class Popit2DVarnel : public Popit2DCoinBoard<Popit2DVarnelTraits> {};
}  // namespace Varnel
