/*
 * Encodes flags and unlocks as integers of opposite sense: 0 is on for a setting but locked for an
 * item.
 */
#include "prefs_audio/PrefKeys.h"

#include "platform/services/Preferences.h"

namespace PrefKeys {

bool IsOn(std::string_view flagKey) { return Preferences::GetInt(flagKey, 0) == 0; }

void SetOn(std::string_view flagKey, bool on) { Preferences::SetInt(flagKey, on ? 0 : 1); }

bool IsUnlocked(std::string_view modeId, int itemId, bool sceneSaysUnlocked) {
    const std::string key = Locked(modeId, itemId);
    // An absent key must be told apart from a stored 0, which keeps the item locked even when the
    // scene says unlocked.
    if (!Preferences::HasKey(key)) return sceneSaysUnlocked;
    return Preferences::GetInt(key, 0) != 0;
}

void SetUnlocked(std::string_view modeId, int itemId) { Preferences::SetInt(Locked(modeId, itemId), 1); }

}  // namespace PrefKeys
