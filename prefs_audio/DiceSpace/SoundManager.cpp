/*
 * Gates the dice sounds and haptics on the player's stored settings, which are read at each call,
 * so a changed switch counts from the next request on.
 */
#include "prefs_audio/DiceSpace/SoundManager.h"

#include <algorithm>

#include "platform/services/Haptics.h"
#include "prefs_audio/PrefKeys.h"

namespace DiceSpace {

bool SoundManager::MayPlayOneShot() const { return PrefKeys::IsOn(PrefKeys::Sound); }

void SoundManager::PlayRandomFromRange(int min, int max) {
    if (!MayPlayOneShot()) return;
    const int upper = std::min(max, static_cast<int>(clips.size()));
    if (min >= upper || min < 0) return;  // callers keep inside the list; never read outside it
    // The upper bound is exclusive: with four clips, (0, 10) is cut to upper 4 and draws 0 to 3,
    // while (4, 10) has already returned.
    const int at = Random::Range(min, upper);
    Play(clips[static_cast<size_t>(at)].clip, PlayForm::CurrentThenOneShot, 1.0f);
}

void SoundManager::HapticSelection() {
    if (PrefKeys::IsOn(PrefKeys::Vibration)) Haptics::Selection();
}

void SoundManager::HapticSuccess() {
    if (PrefKeys::IsOn(PrefKeys::Vibration)) Haptics::Success();
}

}  // namespace DiceSpace
