// The ad manager as the splash makes it, for the game's scene tests: live ad unit ids over the
// house ad network with the given settings text (empty: the house defaults).
#pragma once

#include <string>

#include "HouseAdSettings.h"
#include "ads/CustomTimer.h"
#include "ads/GMAdsManager.h"
#include "platform/ads/AppOpenAdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

inline Ref<GMAdsManager> MakeHouseAdManager(const std::string& adSettings = "") {
    UseHouseAdSettings(adSettings);
    auto adsGo = GameObject::Create("GMAdsManager");
    adsGo->AddComponent<CustomTimer>();
    auto ads = adsGo->AddComponent<GMAdsManager>();
    ads->ADMOB_ACTUAL_IDS.ADMOB_RAD_ID = "live/rad";
    ads->ADMOB_ACTUAL_IDS.ADMOB_IRAD_ID = "live/irad";
    ads->ADMOB_ACTUAL_IDS.ADMOB_IAD_ID = "live/iad";
    adsGo->AddComponent<AppOpenAdManager>()->AdUnitId = "live/ao";
    return ads;
}
