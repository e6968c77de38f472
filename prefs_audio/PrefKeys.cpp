#include "prefs_audio/PrefKeys.h"

#include "platform/services/PlayerPrefs.h"

namespace PrefKeys {

bool IsOn(std::string_view flagKey) { return PlayerPrefs::GetInt(flagKey, 0) == 0; }

void SetOn(std::string_view flagKey, bool on) { PlayerPrefs::SetInt(flagKey, on ? 0 : 1); }

bool IsUnlocked(std::string_view modeId, std::string_view itemId, bool sceneSaysUnlocked) {
    const std::string key = Locked(modeId, itemId);
    if (!PlayerPrefs::HasKey(key)) return sceneSaysUnlocked;
    return PlayerPrefs::GetInt(key, 0) == 1;
}

}  // namespace PrefKeys
