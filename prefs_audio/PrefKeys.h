// Every preference key the game reads or writes, in one place, with the encodings that go with
// them. Settings flags store 0 (or nothing) for "on" and 1 for "off", so a fresh install starts
// with everything on; unlock flags store 1 for "unlocked" (a "locked…" key also counts any other
// non-zero value as unlocked). Composite keys are plain concatenation with no separator.
#pragma once

#include <string>
#include <string_view>

namespace PrefKeys {

// Fixed keys (ints unless noted).
inline constexpr const char* Coins = "Coins";                        // shared coin balance
inline constexpr const char* Sound = "Sound";                        // 0 on, 1 off
inline constexpr const char* Vibration = "Vibration";                // 0 on, 1 off
inline constexpr const char* SoundVolume = "SoundVolume";            // 0 master volume 1, 1 muted
inline constexpr const char* HapticEnabled = "HapticEnabled";        // 0 haptics on, 1 off (sic)
inline constexpr const char* Rated = "Rated";                        // 0 or absent: Rated reads true
inline constexpr const char* RateCount = "RateCount";                // returns counted to the next prompt
inline constexpr const char* PrivacyAccepted = "privacyAccepted";    // above 0: accepted
inline constexpr const char* FirstTimeTurialPlay = "FirstTime_TurialPlay";
inline constexpr const char* HandTuto1 = "HandTuto1";                // shape-connecting hand shown
inline constexpr const char* HandTuto = "HandTuto";                  // shadow-matching hand shown
inline constexpr const char* UserPlayValue = "userPlayValue";        // float experience total

// "Coins" + a themed board's object name, or + a phone-case level number.
inline std::string LevelCoins(std::string_view level) { return std::string(Coins) + std::string(level); }
inline std::string LevelCoins(int level) { return std::string(Coins) + std::to_string(level); }
// The phone-case levels keep their coins under "Coins" + level, 0 .. kPhoneCaseLevels - 1; the
// toy scenes keep theirs under "Coins" + their build position, so they sit at kPhoneCaseLevels
// or later in the build.
inline constexpr int kPhoneCaseLevels = 8;
// "Scene" + index: 1 once that scene was bought.
inline std::string SceneBought(int index) { return "Scene" + std::to_string(index); }
// "Rewarded" + board index: 1 once that board was unlocked.
inline std::string RewardedBoard(int index) { return "Rewarded" + std::to_string(index); }
// Category (the item's parent object name) + the item's sibling position: 1 = unlocked.
inline std::string CategoryItem(std::string_view category, int index) {
    return std::string(category) + std::to_string(index);
}
// "locked" + mode id + item id: 0 locked, any other value unlocked. Read and written only through
// IsUnlocked and SetUnlocked below, so every reader keeps that one rule.
inline std::string Locked(std::string_view modeId, int itemId) {
    return "locked" + std::string(modeId) + std::to_string(itemId);
}

// True when a settings flag reads "on" (0 or absent).
bool IsOn(std::string_view flagKey);
// Stores a settings flag: 0 for on, 1 for off.
void SetOn(std::string_view flagKey, bool on);

// Whether an item is unlocked: a stored "locked…" key wins (0 locked, any other value unlocked);
// without one the scene's own setting stands.
bool IsUnlocked(std::string_view modeId, int itemId, bool sceneSaysUnlocked);
// Stores an item's unlock for good (1 under its "locked…" key).
void SetUnlocked(std::string_view modeId, int itemId);

}  // namespace PrefKeys
