// The main menu's advert requests: the app-open advert once per process, the small banner on
// every visit.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/RunScoped.h"

class MainMenuSetting : public ScriptBehaviour {
public:
    // The app-open advert has been requested in this process.
    static inline RunScoped<bool> is_AP_Shown{false};

    void Start() override;
    void OnEnable() override;
    void LoadScene(const std::string& sceneName);
};
