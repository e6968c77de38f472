// GMAdsmanagerDemo: the ad test panel; each handler checks for a live ad manager, then makes one call.
#pragma once

#include "platform/engine/Component.h"

class GMAdsmanagerDemo : public ScriptBehaviour {
   public:
    void ShowSmallBanner1();
    void ShowSmallBanner2();
    void ShowMediumeBanner();
    void ShowInterstitial();
    void ShowRewadedVid();
    void ShowInt_RewadedVid();
    void ShowAppOpen();
    void GiveReward() {}
    void LoadSmallBanner1();
    void LoadSmallBanner2();
    void LoadMediumeBanner();
    void LoadInterstitial();
    void LoadRewadedVid();
    void LoadInt_RewadedVid();
    void LoadAppOpen();
    void HideSmallBanner1();
    void HideSmallBanner2();
    void HideMediumeBanner();

    // The panel's scene: buttons for every handler and a way home.
    static void BuildScene();
};
