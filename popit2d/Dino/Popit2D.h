// Dino::Popit2D: a dinosaur coin board (see Popit2DCoinBoard for how it plays). Each pop pays a
// coin to the board's level and to the total at once, with a rigid-impact haptic.
#pragma once

#include "popit2d/Popit2DCoinBoard.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/GlobalVars.h"

class SelectionManager;

namespace Dino {
struct Popit2DTraits {
    using Manager = ::SelectionManager;
    using Sounds = Dino::SoundManager;
    using Facade = ::GlobalVars;
    static Ref<::SelectionManager> ConfettiManager();
    static constexpr bool kOwnTransformHoldsBubbles = false;
    static constexpr bool kFindsLevelManager = true;
    static constexpr const char* kEnableLog = "popit enabled";
    static constexpr const char* kHitLog = "popping popit";
    static constexpr bool kSoundFollowsSetting = true;
    static constexpr PopHaptic kHaptic = PopHaptic::RigidImpact;
    static constexpr bool kHapticFollowsSetting = true;
    static constexpr const char* kHapticLog = "in dino game vibrations are ";
    static constexpr CoinPay kPay = CoinPay::LevelAndTotalPerPop;
    static constexpr bool kMisspeltAdRequest = false;
};

class Popit2D : public Popit2DCoinBoard<Popit2DTraits> {};
}  // namespace Dino
