#include "shell/MainMenuSetting.h"

#include "ads/GMAdsManager.h"

void MainMenuSetting::Start() {
    if (!is_AP_Shown)
        if (auto ads = GMAdsManager::Instance()) ads->Show_App_Open();
    is_AP_Shown = true;  // also without a manager: a later visit asks for nothing
}

void MainMenuSetting::OnEnable() {
    if (auto ads = GMAdsManager::Instance()) ads->LoadAndShow_SmallBanner_1();
}

void MainMenuSetting::LoadScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }
