/*
 * Gates the game on a stored acceptance: without it the panel stays up until a button is pressed,
 * with it a coroutine loads the splash after a second. Accepting stores the flag before it loads
 * the scene, so the next start passes through.
 */
#include "shell/PrivacyPolicy.h"

#include "kit/SceneNames.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/services/Application.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"
#include "shell/ShellSettings.h"

bool PrivacyPolicy::Accepted() { return Preferences::GetInt(PrefKeys::PrivacyAccepted, 0) > 0; }

void PrivacyPolicy::Start() {
    // Time runs at normal speed from here, whatever scale was set before this screen.
    Time::SetTimeScale(1.0f);
    if (!Accepted()) {
        if (parentObj) parentObj->SetActive(true);
        return;
    }
    if (parentObj) parentObj->SetActive(false);
    if (logo)
        if (auto rect = RefCast<RectTransform>(logo->transform())) rect->SetAnchoredPosition({0.0f, 0.0f});
    StartCoroutine(PassThrough());
}

Routine PrivacyPolicy::PassThrough() {
    co_await WaitForSeconds{kPassThrough};
    SceneManager::LoadScene(SceneNames::kSplashPosition);
}

void PrivacyPolicy::PrivacyAccepted() {
    Preferences::SetInt(PrefKeys::PrivacyAccepted, 1);
    SceneManager::LoadScene(SceneNames::kSplashPosition);
}

void PrivacyPolicy::PrivacyRejected() { Application::Quit(); }

void PrivacyPolicy::GoTOPrivacyLink() { Application::OpenURL(ShellSettings::PrivacyPolicyUrl()); }
