// The preference facade shared by the themed modes: coins, per-level coins, sound, vibration and
// the rating counters. It keeps no values of its own; every read and write goes straight to the
// preference store, so any number of facades and direct readers of the same keys always agree.
//
// Written once and used twice: `GlobalVars` and `Varnel::GlobalVars` are the same facade with
// separate class-wide `Instance` fields (the first live one keeps the post).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"
#include "platform/engine/RunScoped.h"

template <class Self>
class GlobalVarsFacade : public ScriptBehaviour {
public:
    // The facade callers use; the first live one created.
    static inline RunScoped<Ref<Self>> Instance;

    void Awake() override {
        if (!Instance) Instance = Ref<Self>(static_cast<Self*>(this));
    }

    int TotalCoins() const { return Preferences::GetInt(PrefKeys::Coins, 0); }
    void SetTotalCoins(int value) { Preferences::SetInt(PrefKeys::Coins, value); }

    // `level` is the board object's name (or a level number as text): "Coins" + level.
    int GetLevelCoins(std::string_view level) const { return Preferences::GetInt(PrefKeys::LevelCoins(level), 0); }
    void SetLevelCoins(std::string_view level, int value) { Preferences::SetInt(PrefKeys::LevelCoins(level), value); }

    bool Sound() const { return PrefKeys::IsOn(PrefKeys::Sound); }
    void SetSound(bool on) { PrefKeys::SetOn(PrefKeys::Sound, on); }
    bool Vibration() const { return PrefKeys::IsOn(PrefKeys::Vibration); }
    void SetVibration(bool on) { PrefKeys::SetOn(PrefKeys::Vibration, on); }
    bool Rated() const { return PrefKeys::IsOn(PrefKeys::Rated); }
    void SetRated(bool value) { PrefKeys::SetOn(PrefKeys::Rated, value); }

    int RateCount() const { return Preferences::GetInt(PrefKeys::RateCount, 0); }
    void SetRateCount(int value) { Preferences::SetInt(PrefKeys::RateCount, value); }
};
