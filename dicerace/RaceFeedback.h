// The race's sounds and haptics, through the dice-mode sound service. Haptics go out only while
// the process-wide haptics flag is on; the service then applies the "Vibration" setting itself.
#pragma once

#include <string_view>

#include "prefs_audio/DiceSpace/SoundManager.h"
#include "prefs_audio/Dino/SoundManager.h"

namespace RaceFeedback {

inline Ref<DiceSpace::SoundManager> Sounds() {
    Ref<DiceSpace::SoundManager> service = DiceSpace::SoundManager::Instance;
    return service;
}
inline bool HapticsOn() {
    const bool on = Dino::SoundManager::isHaptic;
    return on;
}

// "roll", "turn", "win" at volume 1.
inline void OneShot(std::string_view clip) {
    if (auto s = Sounds()) s->PlayOneShot(clip, 1.0f);
}
// One of the first four clips of the service: the pops.
inline void Pop() {
    if (auto s = Sounds()) s->PlayRandomFromRange(0, 4);
}
inline void Selection() {
    if (!HapticsOn()) return;
    if (auto s = Sounds()) s->HapticSelection();
}
inline void Success() {
    if (!HapticsOn()) return;
    if (auto s = Sounds()) s->HapticSuccess();
}

}  // namespace RaceFeedback
