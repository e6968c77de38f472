/*
 * Builds one object that carries the advertising components and wires the overlays into the ad
 * manager. The loading panel and the toast are made first, both inactive, because the manager is
 * handed references to them and switches them on itself. Settings reach each component as plain
 * fields right after it is added. While a manager is live, a call builds nothing and returns that
 * manager's object.
 */
#include "ads/AdServices.h"

#include "ads/CustomTimer.h"
#include "ads/Firebase_Initializer.h"
#include "ads/GDPRConsentMessage.h"
#include "ads/GMAdsManager.h"
#include "platform/ads/AppOpenAdManager.h"
#include "kit/SceneUi.h"
#include "shell/TurnMeOff.h"
#include "kit/ArtKit.h"

namespace AdServices {
namespace {

// Kelvaro's own units at the house network; the published test units of the ads SDK serve
// development builds (EnableTestAds).
ADUnits ProductionUnits() {
    ADUnits u;
    u.ADMOB_APP_ID = "kelvaro-house~antistress";
    u.ADMOB_SB1_IDs = {"kelvaro-house/banner-left-1", "kelvaro-house/banner-left-2",
                       "kelvaro-house/banner-left-3"};
    u.ADMOB_SB2_IDs = {"kelvaro-house/banner-right-1", "kelvaro-house/banner-right-2"};
    u.ADMOB_MB_IDs = {"kelvaro-house/mrec-1", "kelvaro-house/mrec-2"};
    u.ADMOB_SIAD_ID = "kelvaro-house/static-interstitial";
    u.ADMOB_IAD_ID = "kelvaro-house/interstitial";
    u.ADMOB_IRAD_ID = "kelvaro-house/rewarded-interstitial";
    u.ADMOB_RAD_ID = "kelvaro-house/rewarded";
    return u;
}

ADUnits TestUnits() {
    // One banner id serves all three banner lists and one interstitial id both interstitial slots,
    // so an id in a test log does not tell which slot asked.
    ADUnits u;
    u.ADMOB_APP_ID = "ca-app-pub-3940256099942544~3347511713";
    u.ADMOB_SB1_IDs = {"ca-app-pub-3940256099942544/6300978111"};
    u.ADMOB_SB2_IDs = {"ca-app-pub-3940256099942544/6300978111"};
    u.ADMOB_MB_IDs = {"ca-app-pub-3940256099942544/6300978111"};
    u.ADMOB_SIAD_ID = "ca-app-pub-3940256099942544/1033173712";
    u.ADMOB_IAD_ID = "ca-app-pub-3940256099942544/1033173712";
    u.ADMOB_IRAD_ID = "ca-app-pub-3940256099942544/5354046379";
    u.ADMOB_RAD_ID = "ca-app-pub-3940256099942544/5224354917";
    return u;
}

}  // namespace

Ref<GameObject> MakeAdServices() {
    // A second canvas would bring a second timer, consent flow and update listener, so the live
    // object is reused.
    if (auto live = GMAdsManager::Instance()) return live->gameObject();
    using namespace SceneUi;

    // One root canvas above every scene's interface carries the services and their overlays.
    auto canvas = MakeCanvas(kObjectName, 900);
    auto go = canvas->gameObject();
    auto root = canvas->transform();

    auto loading = MakeRect(root, "LoadingPanel", {0, 0}, {1080, 1920});
    MakeImage(loading, "Dim", ArtKit::Solid(ArtKit::Hex(0x2B2140, 0.55f)), {0, 0}, {1080, 1920});
    MakeImage(loading, "Card", ArtKit::Panel(), {0, 0}, {560, 420});
    auto spinner = MakeImage(loading, "Spinner", ArtKit::SpinnerFrames().front(), {0, 50}, {160, 160}, false);
    spinner->preserveAspect = true;
    MakeText(loading, "Label", "Loading ad...", {0, -110}, {520, 90}, 54, Ink());
    // Stays hidden until a show method of the manager activates it; the manager's timer or a scene
    // change hides it again.
    loading->gameObject()->SetActive(false);

    auto toast = MakeRect(root, "RewardedNotAvailableToast", {0, -620}, {900, 150});
    MakeImage(toast, "Pill", ArtKit::PillButton(ArtKit::Hex(0x4A3B6B), 900, 150), {0, 0}, {900, 150}, false);
    MakeText(toast, "Label", "No video right now. Try later!", {0, 0}, {860, 120}, 46, {1, 1, 1, 1});
    toast->gameObject()->AddComponent<TurnMeOff>()->delay = 2.0f;
    toast->gameObject()->SetActive(false);

    // The manager finds this timer with GetComponent on its own object; without it nothing would
    // drop the loading overlay after an ad closes.
    go->AddComponent<CustomTimer>();
    auto manager = go->AddComponent<GMAdsManager>();
    manager->LoggingEnabled = true;
    manager->LoadingPanel = loading->gameObject();
    manager->RewardedNotAvailableToast = toast->gameObject();
    manager->ADMOB_ACTUAL_IDS = ProductionUnits();
    manager->ADMOB_TEST_IDS = TestUnits();

    // The app-open unit is set straight on its component and belongs to neither ADUnits record, so
    // EnableTestAds does not change it.
    go->AddComponent<AppOpenAdManager>()->AdUnitId = "kelvaro-house/app-open";
    auto firebase = go->AddComponent<Firebase_Initializer>();
    firebase->AdsRemoteString = kRemoteAdSwitch;
    firebase->UseRealtimeFetching = true;
    go->AddComponent<GDPRConsentMessage>();
    return go;
}

}  // namespace AdServices
