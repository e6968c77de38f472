/*
 * Keeps a button's picture, the stored setting and the dinosaur service's shared flag in step.
 * Start reads the store into hapticEnabled; ToggleHaptics works from that copy and writes the new
 * value back.
 */
#include "prefs_audio/HapticSetting.h"

#include <string>

#include "platform/services/Debug.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/Dino/SoundManager.h"
#include "prefs_audio/PrefKeys.h"

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

void HapticSetting::Start() {
    // The store is inverted: 0 or absent means on, so a stored 1 gives false and shows the off
    // picture.
    hapticEnabled = Preferences::GetInt(PrefKeys::HapticEnabled, 0) == 0;
    Debug::Log(std::string("is haptics in sound setting is ") + BoolText(hapticEnabled));
    ShowPicture(hapticEnabled ? hapticOn : hapticOff);
}

void HapticSetting::ToggleHaptics() {
    if (hapticEnabled) {
        ShowPicture(hapticOff);
        Preferences::SetInt(PrefKeys::HapticEnabled, 1);
        hapticEnabled = false;
        Debug::Log(std::string(" haptics should be false/off  ") + BoolText(hapticEnabled));
    } else {
        ShowPicture(hapticOn);
        Preferences::SetInt(PrefKeys::HapticEnabled, 0);
        hapticEnabled = true;
        Debug::Log(std::string(" haptics should be true/on  ") + BoolText(hapticEnabled));
    }
    // Must follow the SetInt above, because SetHapticFlag reads the store instead of taking a
    // value. With no live service, the next one reads it on first activation.
    if (auto service = Dino::SoundManager::Instance.get()) service->SetHapticFlag();
}

void HapticSetting::ShowPicture(const SpriteRef& picture) {
    if (!hapticButton) return;
    if (auto image = hapticButton->GetComponent<Image>()) image->sprite = picture;
}
