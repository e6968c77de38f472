/*
 * Loads scenes from a mode menu's buttons, while Update counts real seconds without an app-open
 * advert and then starts the scenes' pictures once.
 */
#include "shell/ModeSelection.h"

#include "ads/GMAdsManager.h"
#include "kit/SceneRegistry.h"
#include "platform/ads/AppOpenAdManager.h"
#include "platform/engine/Time.h"
#include "prefs_audio/SoundManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"

void ModeSelection::Update() {
    if (ahead_ || scenes.empty()) return;
    if (auto ad = AppOpenAdManager::Instance(); ad && ad->isShowingAd()) {
        // An advert restarts the count: 0.4 s before it and 0.2 s after it do not add up to the
        // 0.5 s needed.
        standing_ = 0.0f;
        return;
    }
    standing_ += Time::unscaledDeltaTime();
    if (standing_ < kAheadAfterSeconds) return;
    // Nothing clears this, so the loop runs once per component.
    ahead_ = true;
    for (const std::string& scene : scenes) SceneRegistry::Current().StartAhead(scene);
}

void ModeSelection::LoadScene(const std::string& sceneName) {
    if (auto ads = GMAdsManager::Instance()) ads->Show_Interstitial();
    GMAdsManager::Log_FB_Event(sceneName + "_SELECTED");
    SceneManager::LoadScene(sceneName);
}

void ModeSelection::ChangeScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }

void ModeSelection::ButtonClickSound() {
    if (auto sound = SoundManager::Instance.get()) sound->PlayOneShot("Click", 1.0f);
}
