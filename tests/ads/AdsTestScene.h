// A scene with the ad manager as the splash makes it, but with ids and settings a test controls.
#pragma once

#include <string>

#include "EngineFixture.h"
#include "HouseAdSettings.h"
#include "ads/CustomTimer.h"
#include "ads/Firebase_Initializer.h"
#include "ads/GMAdsManager.h"
#include "platform/ads/AppOpenAdManager.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

class AdsGame : public EngineFixture {
   protected:
    static ADUnits Units(const std::string& prefix) {
        ADUnits u;
        u.ADMOB_IAD_ID = prefix + "iad";
        u.ADMOB_SIAD_ID = prefix + "siad";
        u.ADMOB_RAD_ID = prefix + "rad";
        u.ADMOB_IRAD_ID = prefix + "irad";
        u.ADMOB_SB1_IDs = {prefix + "a", prefix + "b", prefix + "c"};
        u.ADMOB_SB2_IDs = {prefix + "r1", prefix + "r2"};
        u.ADMOB_MB_IDs = {prefix + "m1"};
        return u;
    }

    void Settings(const std::string& text) {
        UseHouseAdSettings(text);
    }

    // Builds the manager object; `configure` adjusts settings before the scene is entered.
    void StartManager(std::function<void(GMAdsManager&)> configure = {}, bool waitForLoads = true) {
        // A second manager in one test is a fresh run of the game (a table of cases starts each
        // from its class-wide defaults), over the same data folder and house-ad settings.
        if (manager) {
            AdsSettings settings = net().settings();
            driver().Restart();
            net().SetSettings(settings);
        }
        LoadTestScene([&] {
            auto go = GameObject::Create("GMAdsManager");
            go->AddComponent<CustomTimer>();
            manager = go->AddComponent<GMAdsManager>();
            manager->LoggingEnabled = true;
            manager->ADMOB_ACTUAL_IDS = Units("live/");
            manager->ADMOB_TEST_IDS = Units("test/");
            go->AddComponent<AppOpenAdManager>()->AdUnitId = "live/ao";
            panel = GameObject::Create("LoadingPanel", go->transform());
            toast = GameObject::Create("Toast", go->transform());
            toast->SetActive(false);
            manager->LoadingPanel = panel;
            manager->RewardedNotAvailableToast = toast;
            if (configure) configure(*manager);
        });
        if (waitForLoads) StepSeconds(0.8);  // initialisation 0.2 s, then every load 0.5 s
    }

    HouseAdNetwork& net() { return HouseAdNetwork::Current(); }
    const AdOverlayState& overlay() { return net().overlay(); }
    // Lets the countdown run out and closes the overlay.
    void FinishAndClose() {
        ASSERT_TRUE(overlay().showing);
        StepSeconds(overlay().duration + 0.1);
        ASSERT_TRUE(net().CloseOverlay());
        StepFrame();
    }
    void OpenInterstitialGate() {
        manager->Show_App_Open();
        if (overlay().showing) {
            ASSERT_TRUE(net().CloseOverlay());
            StepFrame();
        }
        StepSeconds(GMAdsManager::kInterstitialGap + 0.1);
        ASSERT_TRUE(manager->interstitialGateOpen());
    }

    // The player leaves the game for `seconds`: out of sight (minimised, sent to the background),
    // or with the window only unfocused.
    void Away(bool outOfSight, double seconds) {
        if (outOfSight) Application::SetHidden(true);
        engine().SetPaused(true);
        StepSeconds(seconds);
        Application::SetHidden(false);
        engine().SetPaused(false);
    }

    Ref<GMAdsManager> manager;
    Ref<GameObject> panel, toast;
};
