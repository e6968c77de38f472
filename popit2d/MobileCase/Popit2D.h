// MobileCase::Popit2D: a phone-case coin board (see Popit2DCoinBoard for how it plays). Each pop
// pays a coin to the phone-case counter for the level being played; its sounds ignore the sound
// switch, and its selection haptic follows the haptics flag alone.
#pragma once

#include "popit2d/Popit2DCoinBoard.h"
#include "prefs_audio/GlobalVars.h"
#include "prefs_audio/MobileCase/SoundManager.h"

namespace MobileCase {
class Popit2DManager;

struct Popit2DTraits {
    using Manager = Popit2DManager;
    using Sounds = MobileCase::SoundManager;
    using Facade = ::GlobalVars;  // not consulted: neither switch applies to these boards
    static Ref<Popit2DManager> ConfettiManager();
    static int CurrentLevel();
    static constexpr bool kOwnTransformHoldsBubbles = false;
    static constexpr bool kFindsLevelManager = false;
    static constexpr const char* kEnableLog = nullptr;
    static constexpr const char* kHitLog = nullptr;
    static constexpr bool kSoundFollowsSetting = false;
    static constexpr PopHaptic kHaptic = PopHaptic::Selection;
    static constexpr bool kHapticFollowsSetting = false;
    static constexpr const char* kHapticLog = "in mobile game vibrations are ";
    static constexpr CoinPay kPay = CoinPay::CounterPerPop;
    static constexpr bool kMisspeltAdRequest = false;
};

class Popit2D : public Popit2DCoinBoard<Popit2DTraits> {};
}  // namespace MobileCase
