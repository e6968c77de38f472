/*
 * Loads a scene directly, with no advert or event, and plays the click when a sound manager
 * exists.
 */
#include "shell/ModeSelectionSetting.h"

#include "prefs_audio/SoundManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

void ModeSelectionSetting::LoadScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }

void ModeSelectionSetting::ButtonClickSound() {
    if (auto sound = SoundManager::Instance.get()) sound->PlayOneShot("Click", 1.0f);
}
