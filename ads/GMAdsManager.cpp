/*
 * Loads, shows and reloads the full-screen adverts and decides when one may appear. Initialization
 * sets isAdsManagerInitialized and preloads every kind; a show method then checks the holds,
 * raises the loading overlay and shows its ad, and the ad's closed handler starts the timer that
 * drops the overlay and loads a replacement. Both interstitial slots share the canShowIAD gate,
 * and canShowAppOpen keeps an app-open ad from following one of the manager's own adverts. The ad
 * callbacks arrive later, so they test a reference to the manager before using it.
 */
#include "ads/GMAdsManager.h"

#include <sstream>

#include "ads/Firebase_Initializer.h"
#include "ads/GDPRConsentMessage.h"
#include "platform/ads/AppOpenAdManager.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

namespace {

// The texts of the two interstitial slots: written once, the static slot differs only in words.
struct InterstitialTexts {
    const char* loading;
    // The texts that end in a space or a colon are prefixes: the caller appends the error,
    // response or payment text.
    const char* failedToLoad;
    // Logged when the load callback brings neither an ad nor an error.
    const char* nullLoad;
    const char* loaded;
    const char* showing;
    const char* paid;  // followed by "<value> <currency>."
    const char* impression;
    const char* clicked;
    const char* opened;
    const char* closed;
    const char* failedToOpen;
};
constexpr InterstitialTexts kIAD{
    "QK>> Loading interstitial ad.",
    "Interstitial ad failed to load an ad with error : ",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "QK>> Interstitial ad loaded with response : ",
    "QK>> Showing interstitial ad.",
    "QK>> Interstitial ad paid ",
    "QK>> Interstitial ad recorded an impression.",
    "QK>> Interstitial ad was clicked.",
    "QK>> Interstitial ad full screen content opened.",
    "QK>> Interstitial ad full screen content closed.",
    "QK>> Interstitial ad failed to open full screen content with error : ",
};
constexpr InterstitialTexts kSIAD{
    "QK>> Loading static interstitial ad.",
    "Static Interstitial ad failed to load an ad with error : ",
    "Unexpected error: static Interstitial load event fired with null ad and null error.",
    "QK>> static Interstitial ad loaded with response : ",
    "QK>> Showing static interstitial ad.",
    "QK>> static Interstitial ad paid ",
    "QK>> static Interstitial ad recorded an impression.",
    "QK>> static Interstitial ad was clicked.",
    "QK>> static Interstitial ad full screen content opened.",
    "QK>> static Interstitial ad full screen content closed.",
    "QK>> static Interstitial ad failed to open full screen content with error : ",
};

// The same for the two rewarded kinds.
struct RewardedTexts {
    // There is no showing text here, unlike in InterstitialTexts: Show_Rewarded writes its own
    // line and Show_Rewarded_Interstitial writes none.
    const char* loading;
    const char* failedToLoad;
    const char* nullLoad;
    const char* loaded;
    const char* paid;
    const char* impression;
    const char* clicked;
    const char* opened;
    const char* closed;
    const char* failedToOpen;
};
constexpr RewardedTexts kRAD{
    "QK>> Loading rewarded ad.",
    "QK>> Rewarded ad failed to load an ad with error : ",
    "QK>> Unexpected error: Rewarded load event fired with null ad and null error.",
    "QK>> Rewarded ad loaded with response : ",
    "QK>> Rewarded ad paid ",
    "QK>> Rewarded ad recorded an impression.",
    "QK>> Rewarded ad was clicked.",
    "QK>> Rewarded ad full screen content opened.",
    "QK>> Rewarded ad full screen content closed.",
    "QK>> Rewarded ad failed to open full screen content with error : ",
};
constexpr RewardedTexts kRIAD{
    "QK>> Loading rewarded interstitial ad.",
    "Rewarded interstitial ad failed to load an ad with error : ",
    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
    "QK>> Rewarded interstitial ad loaded with response : ",
    "QK>> Rewarded interstitial ad paid ",
    "QK>> Rewarded interstitial ad recorded an impression.",
    "QK>> Rewarded interstitial ad was clicked.",
    "QK>> Rewarded interstitial ad full screen content opened.",
    "QK>> Rewarded interstitial ad full screen content closed.",
    "QK>> Rewarded interstitial ad failed to open full screen content with error : ",
};

// The ad must not be null; missing response information gives an empty string.
std::string ResponseText(const std::shared_ptr<FullScreenAd>& ad) {
    auto info = ad->GetResponseInfo();
    return info ? info->ToString() : std::string();
}

// Stream formatting drops trailing zeros: 10.0 becomes "10", where std::to_string would give
// "10.000000".
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string PaidText(const AdValue& v) { return std::to_string(v.Value) + " " + v.CurrencyCode + "."; }

}  // namespace

// LoggingEnabled silences these lines only; load errors go straight to Debug::LogError and appear
// regardless.
void GMAdsManager::Log(const std::string& line) const {
    if (LoggingEnabled) Debug::Log(line);
}

bool GMAdsManager::Reachable() const {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

// --- creation and start-up ------------------------------------------------------------------

void GMAdsManager::Awake() {
    // The first live manager keeps the post; a later one does not replace it.
    if (!_instance) _instance = Ref<GMAdsManager>(this);
    // The chosen record is copied, so changing EnableTestAds afterwards does not by itself change
    // the units being requested.
    ADMOB_IDS = EnableTestAds ? ADMOB_TEST_IDS : ADMOB_ACTUAL_IDS;
    ::DontDestroyOnLoad(gameObject());
}

void GMAdsManager::Start() {
    TurnOffLoading();
    // The returned subscription is kept so that OnDestroy can drop it.
    sceneChanged_ = SceneManager::AddActiveSceneChanged([self = Ref<GMAdsManager>(this)](Scene, Scene) {
        if (self) self->OnActiveSceneChanged();
    });
    if (useMediation)
        InitMediation();
    else
        InitGMAds();
}

void GMAdsManager::OnDestroy() { sceneChanged_.Reset(); }

// --- holding adverts back -------------------------------------------------------------------

const char* GMAdsManager::HoldReason() {
    if (GDPRConsentMessage::IsConsentFlowRunning()) return "the consent form comes first";
    if (Firebase_Initializer::AdsSwitchedOff()) return "switched off remotely";
    return nullptr;
}

// The argument names the advert in the log, as in "QK>> Rewarded ad held back: switched off
// remotely."
bool GMAdsManager::HeldBack(const char* what) const {
    const char* reason = HoldReason();
    if (reason) Log(std::string("QK>> ") + what + " held back: " + reason + ".");
    return reason != nullptr;
}

void GMAdsManager::Update() {
    FollowAdvertHold();
    if (appOpenAfterConsent_ && !GDPRConsentMessage::IsConsentFlowRunning()) {
        // Cleared before the call, so however many requests came in during the consent flow, one
        // is made after it.
        appOpenAfterConsent_ = false;
        Show_App_Open();
    }
}

void GMAdsManager::OnActiveSceneChanged() {
    // The time scale is global: a scene left while paused at 0 would otherwise freeze the next
    // one.
    Time::SetTimeScale(1.0f);
    // Also clears an overlay whose ad never reported that it closed or failed.
    Invoke(&GMAdsManager::TurnOffLoading, kSceneChangeOverlayDelay);
}

void GMAdsManager::InitGMAds() {
    timer = GetComponent<CustomTimer>();
    // The ad handlers touch engine objects and manager state, so their events must arrive on the
    // main thread.
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    MobileAds::Initialize([self = Ref<GMAdsManager>(this)](InitializationStatus) {
        if (!self) return;
        // Has to be set before Preload, because both interstitial loaders return at once while it
        // is false.
        self->isAdsManagerInitialized = true;
        self->Preload();
    });
}

void GMAdsManager::InitMediation() {
    timer = GetComponent<CustomTimer>();
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    MobileAds::Initialize([self = Ref<GMAdsManager>(this)](InitializationStatus status) {
        if (!self) return;
        for (auto& [name, adapter] : status.getAdapterStatusMap()) {
            if (adapter.InitializationState == AdapterState::NotReady) {
                Debug::Log("Adapter: " + name + " not ready.");
            } else {
                Debug::Log("Adapter: " + name + " is initialized.");
                // One ready adapter is enough to allow showing.
                self->isAdsManagerInitialized = true;
                // Preloading waits for a ready adapter whose name contains one of these texts, as
                // "com.google.android.gms.ads.MobileAds" does; other ready adapters just set the
                // flag.
                if (name.find("MobileAds") != std::string::npos ||
                    name.find("ExampleClass") != std::string::npos)
                    self->Preload();
            }
        }
    });
}

// Each call merely starts a request and the ads arrive in their own callbacks, so one failure does
// not hold up the others.
void GMAdsManager::Preload() {
    Load_Interstitial();
    Load_Static_Interstitial();
    Load_App_Open();
    Load_Rewarded();
    Load_Rewarded_Interstitial();
}

// --- overlay --------------------------------------------------------------------------------

void GMAdsManager::TurnOffLoading() {
    if (LoadingPanel) LoadingPanel->SetActive(false);
}

// Restarting is harmless. A closed ad starts the timer, and the reload that follows destroys the
// old ad and starts it again, so the overlay still drops once, 0.1 s after the last start.
void GMAdsManager::StartOverlayTimer() {
    if (timer) {
        timer->StartTimer([self = Ref<GMAdsManager>(this)] {
            if (self) self->TurnOffLoading();
        });
    }
}

// --- interstitials ----------------------------------------------------------------------------

void GMAdsManager::Load_Interstitial() {
    if (!isAdsManagerInitialized) return;
    if (!Reachable()) {
        Debug::LogError("No internet connection. Cannot load ad.");
        return;
    }
    // The old ad goes before the new request, so the slot is empty, and nothing can be shown from
    // it, until the callback fills it.
    if (_interstitialAd) DestroyIAD();
    Log(kIAD.loading);
    InterstitialAd::Load(ADMOB_IDS.ADMOB_IAD_ID, AdRequest{},
                         [self = Ref<GMAdsManager>(this)](std::shared_ptr<InterstitialAd> ad,
                                                          std::shared_ptr<LoadAdError> error) {
                             if (!self) return;
                             // On a failure the slot stays empty; nothing here retries, so it
                             // takes another load call to fill it.
                             if (error) return Debug::LogError(kIAD.failedToLoad + error->ToString());
                             if (!ad) return Debug::LogError(kIAD.nullLoad);
                             self->Log(kIAD.loaded + ResponseText(ad));
                             self->_interstitialAd = ad;
                             self->IADEventHandlers(ad, false);
                         });
}

// Works as Load_Interstitial does, on the static slot and its own unit id. The true passed to
// IADEventHandlers selects the static texts and makes the closed handler reload this slot.
void GMAdsManager::Load_Static_Interstitial() {
    if (!isAdsManagerInitialized) return;
    if (!Reachable()) {
        Debug::LogError("No internet connection. Cannot load ad.");
        return;
    }
    if (_staticInterstitialAd) DestroySIAD();
    Log(kSIAD.loading);
    InterstitialAd::Load(ADMOB_IDS.ADMOB_SIAD_ID, AdRequest{},
                         [self = Ref<GMAdsManager>(this)](std::shared_ptr<InterstitialAd> ad,
                                                          std::shared_ptr<LoadAdError> error) {
                             if (!self) return;
                             if (error) return Debug::LogError(kSIAD.failedToLoad + error->ToString());
                             if (!ad) return Debug::LogError(kSIAD.nullLoad);
                             self->Log(kSIAD.loaded + ResponseText(ad));
                             self->_staticInterstitialAd = ad;
                             self->IADEventHandlers(ad, true);
                         });
}

void GMAdsManager::IADEventHandlers(const std::shared_ptr<InterstitialAd>& ad, bool isStaticInter) {
    // The handlers capture this by reference, which is sound because both tables have static
    // storage and outlive every ad.
    const InterstitialTexts& t = isStaticInter ? kSIAD : kIAD;
    Ref<GMAdsManager> self(this);
    ad->OnAdPaid = [self, &t](AdValue v) {
        if (self) self->Log(t.paid + PaidText(v));
    };
    ad->OnAdImpressionRecorded = [self, &t] {
        if (self) self->Log(t.impression);
    };
    ad->OnAdClicked = [self, &t] {
        if (self) self->Log(t.clicked);
    };
    ad->OnAdFullScreenContentOpened = [self, &t] {
        if (self) self->Log(t.opened);
    };
    ad->OnAdFullScreenContentClosed = [self, &t, isStaticInter] {
        if (!self) return;
        self->Log(t.closed);
        // Undoes the block set when the ad was shown, so a later return to the game may bring an
        // app-open ad.
        self->canShowAppOpen = true;
        self->StartOverlayTimer();
        // A shown interstitial cannot be shown again, so the same slot is refilled right away.
        if (isStaticInter)
            self->Load_Static_Interstitial();
        else
            self->Load_Interstitial();
    };
    ad->OnAdFullScreenContentFailed = [self, &t](AdError error) {
        if (!self) return;
        // The show method has already raised the overlay; without this it would cover the game
        // until the next scene change.
        self->StartOverlayTimer();
        if (self->LoggingEnabled) Debug::LogError(t.failedToOpen + error.ToString());
    };
}

void GMAdsManager::Show_Interstitial() {
    if (HeldBack("Interstitial ad")) return;
    // The static fallback tests canShowIAD too, so it helps when this slot has no ad ready, not
    // when the gap is still running: a second request right after a shown interstitial falls
    // through to the static slot and is refused there as well.
    if (_interstitialAd && _interstitialAd->CanShowAd() && canShowIAD && isAdsManagerInitialized) {
        // Closes the gate for both slots and schedules its reopening kInterstitialGap later.
        canShowIAD = false;
        Invoke(&GMAdsManager::EnableIADShowing, kInterstitialGap);
        Log(kIAD.showing);
        if (LoadingPanel) LoadingPanel->SetActive(true);
        _interstitialAd->Show();
        // Closing the ad can reach OnApplicationPause as a return to the game; with this false,
        // Show_App_Open adds no second advert. The closed handler sets it back.
        canShowAppOpen = false;
    } else if (!ADMOB_ACTUAL_IDS.ADMOB_SIAD_ID.empty()) {
        // The fallback reads the production record whatever EnableTestAds says.
        Show_Static_Interstitial();
    }
}

// The callback runs as soon as the show call returns, whether an ad was shown, refused or held
// back, so it must not assume that the ad has closed.
void GMAdsManager::Show_Interstitial(FuncAfterInterstitial f) {
    Show_Interstitial();
    notifyInterstitial = std::move(f);
    // The stored function is emptied before it is called, so it runs once and may itself ask for
    // another ad with a new callback.
    if (auto call = std::exchange(notifyInterstitial.get(), {})) call();
}

// Shares the gate and the gap with Show_Interstitial but has no further fallback: without a ready
// ad it does nothing.
void GMAdsManager::Show_Static_Interstitial() {
    if (HeldBack("Static interstitial ad")) return;
    if (_staticInterstitialAd && _staticInterstitialAd->CanShowAd() && canShowIAD &&
        isAdsManagerInitialized) {
        canShowIAD = false;
        Invoke(&GMAdsManager::EnableIADShowing, kInterstitialGap);
        Log(kSIAD.showing);
        if (LoadingPanel) LoadingPanel->SetActive(true);
        _staticInterstitialAd->Show();
        canShowAppOpen = false;
    }
}

void GMAdsManager::Show_Static_Interstitial(FuncAfterInterstitial f) {
    Show_Static_Interstitial();
    // Same order as in the other interstitial overload: show first, then run the callback without
    // waiting for the ad.
    notifyStaticInterstitial = std::move(f);
    if (auto call = std::exchange(notifyStaticInterstitial.get(), {})) call();
}

// --- rewarded -----------------------------------------------------------------------------------

void GMAdsManager::Load_Rewarded() {
    if (_RAD) DestroyRAD();
    Log(kRAD.loading);
    RewardedAd::Load(
        ADMOB_IDS.ADMOB_RAD_ID, AdRequest{},
        [self = Ref<GMAdsManager>(this)](std::shared_ptr<RewardedAd> ad, std::shared_ptr<LoadAdError> error) {
            if (!self) return;
            if (error) return Debug::LogError(kRAD.failedToLoad + error->ToString());
            if (!ad) return Debug::LogError(kRAD.nullLoad);
            self->Log(kRAD.loaded + ResponseText(ad));
            self->_RAD = ad;
            self->RADEventHandlers(ad);
        });
}

void GMAdsManager::Load_Rewarded_Interstitial() {
    // Destroying the old ad first leaves the slot empty if the new load fails.
    if (_RIAD) DestroyRIAD();
    Log(kRIAD.loading);
    RewardedInterstitialAd::Load(ADMOB_IDS.ADMOB_IRAD_ID, AdRequest{},
                                 [self = Ref<GMAdsManager>(this)](std::shared_ptr<RewardedInterstitialAd> ad,
                                                                  std::shared_ptr<LoadAdError> error) {
                                     if (!self) return;
                                     if (error)
                                         return Debug::LogError(kRIAD.failedToLoad + error->ToString());
                                     if (!ad) return Debug::LogError(kRIAD.nullLoad);
                                     self->Log(kRIAD.loaded + ResponseText(ad));
                                     self->_RIAD = ad;
                                     self->RIADEventHandlers(ad);
                                 });
}

// Attaches the same six handlers to either rewarded type, which works because both have event
// members of the same names. The text table must outlive the ad, as the handlers keep a reference
// to it. The callbacks passed in hold a bare manager pointer, so each handler has to test self
// before it calls one.
template <class Ad>
static void RewardedHandlers(GMAdsManager* mgr, const std::shared_ptr<Ad>& ad, const RewardedTexts& t,
                             std::function<void()> onClosed, std::function<void()> onOverlayTimer,
                             std::function<void(const std::string&)> log, bool failureAlwaysLogged) {
    Ref<GMAdsManager> self(mgr);
    ad->OnAdPaid = [self, log, &t](AdValue v) {
        if (self) log(t.paid + PaidText(v));
    };
    ad->OnAdImpressionRecorded = [self, log, &t] {
        if (self) log(t.impression);
    };
    ad->OnAdClicked = [self, log, &t] {
        if (self) log(t.clicked);
    };
    ad->OnAdFullScreenContentOpened = [self, log, &t] {
        if (self) log(t.opened);
    };
    ad->OnAdFullScreenContentClosed = [self, log, &t, onClosed] {
        if (!self) return;
        log(t.closed);
        onClosed();
    };
    ad->OnAdFullScreenContentFailed = [self, &t, onOverlayTimer, failureAlwaysLogged, mgr](AdError error) {
        if (!self) return;
        onOverlayTimer();
        // Reading through mgr is valid here because the self test above has shown that the manager
        // still exists.
        if (failureAlwaysLogged || mgr->LoggingEnabled) Debug::LogError(t.failedToOpen + error.ToString());
    };
}

void GMAdsManager::RADEventHandlers(const std::shared_ptr<RewardedAd>& ad) {
    RewardedHandlers(
        this, ad, kRAD,
        [this] {
            StartOverlayTimer();
            // The slot still holds the closed ad at this point; the load destroys it and requests
            // the next one.
            Load_Rewarded();
            canShowAppOpen = true;
        },
        [this] { StartOverlayTimer(); }, [this](const std::string& s) { Log(s); }, false);
}

void GMAdsManager::RIADEventHandlers(const std::shared_ptr<RewardedInterstitialAd>& ad) {
    // The rewarded interstitial's failure to open is logged whatever LoggingEnabled says.
    RewardedHandlers(
        this, ad, kRIAD,
        [this] {
            StartOverlayTimer();
            Load_Rewarded_Interstitial();
            canShowAppOpen = true;
        },
        [this] { StartOverlayTimer(); }, [this](const std::string& s) { Log(s); }, true);
}

void GMAdsManager::Show_Rewarded(RewardAfterAd rewardAfterAd) {
    // Stored before the checks, replacing any callback still waiting. If no ad is shown, it stays
    // in notifyReward, which both rewarded kinds share, until a later reward runs it or a later
    // request replaces it.
    notifyReward = std::move(rewardAfterAd);
    if (HeldBack("Rewarded ad")) return;
    if (!_RAD || !_RAD->CanShowAd() || !isAdsManagerInitialized) return;
    Log("QK>> Showing rewarded ad.");
    if (LoadingPanel) LoadingPanel->SetActive(true);
    // This runs when the reward is earned, not when the ad closes, so an ad left early does not
    // run the callback.
    _RAD->Show([self = Ref<GMAdsManager>(this)](Reward reward) {
        if (self)
            self->Log("QK>> Rewarded ad granted a reward: " + Number(reward.Amount) + " " + reward.Type);
        // Stands outside the self test on purpose: the player gets the reward even if the manager
        // is gone by then. Emptying the slot first keeps one reward from paying twice.
        if (auto call = std::exchange(notifyReward.get(), {})) call();
    });
    canShowAppOpen = false;
}

void GMAdsManager::Show_Rewarded_Interstitial(RewardAfterAd _RewardafterAd) {
    // Takes the same shared slot as Show_Rewarded, so the newest request of either kind owns the
    // next reward.
    notifyReward = std::move(_RewardafterAd);
    if (HeldBack("Rewarded interstitial ad")) return;
    if (!_RIAD || !_RIAD->CanShowAd() || !isAdsManagerInitialized) return;
    if (LoadingPanel) LoadingPanel->SetActive(true);
    _RIAD->Show([self = Ref<GMAdsManager>(this)](Reward reward) {
        if (self) self->Log("QK>> Rewarded interstitial ad rewarded : " + Number(reward.Amount));
        if (auto call = std::exchange(notifyReward.get(), {})) call();
    });
    canShowAppOpen = false;
}

void GMAdsManager::ShowBothRewarded(RewardAfterAd r) {
    if (HeldBack("Rewarded ad")) {
        // As with no video ready: the player hears why nothing came.
        if (RewardedNotAvailableToast) RewardedNotAvailableToast->SetActive(true);
        return;
    }
    // Show_Rewarded returns silently when it has nothing to show, so readiness is tested here
    // first. The rewarded ad is preferred, then the rewarded interstitial, and the toast comes
    // last; on the toast path the callback is dropped without being stored.
    if (_RAD && _RAD->CanShowAd() && isAdsManagerInitialized) {
        Show_Rewarded(std::move(r));
    } else if (_RIAD && _RIAD->CanShowAd()) {
        Show_Rewarded_Interstitial(std::move(r));
    } else if (RewardedNotAvailableToast) {
        RewardedNotAvailableToast->SetActive(true);
    }
}

// --- destroy ----------------------------------------------------------------------------------

void GMAdsManager::DestroyIAD() {
    if (!_interstitialAd) return;
    Log("QK>> Destroying interstitial ad.");
    _interstitialAd->Destroy();
    StartOverlayTimer();
    _interstitialAd.reset();
}

void GMAdsManager::DestroySIAD() {
    if (!_staticInterstitialAd) return;
    Log("QK>> Destroying static interstitial ad.");
    _staticInterstitialAd->Destroy();
    StartOverlayTimer();
    _staticInterstitialAd.reset();
}

void GMAdsManager::DestroyRAD() {
    if (!_RAD) return;
    Log("QK>> Destroying rewarded ad.");
    _RAD->Destroy();
    StartOverlayTimer();
    _RAD.reset();
}

void GMAdsManager::DestroyRIAD() {
    if (!_RIAD) return;
    Log("QK>> Destroying rewarded interstitial ad.");
    _RIAD->Destroy();
    StartOverlayTimer();
    _RIAD.reset();
}

// --- app open, pause, analytics -------------------------------------------------------------

void GMAdsManager::Load_App_Open() {
    // Without a live app-open component the request is dropped.
    if (auto appOpen = AppOpenAdManager::Instance()) appOpen->LoadAd();
}

void GMAdsManager::Show_App_Open() {
    if (GDPRConsentMessage::IsConsentFlowRunning()) {
        // The whole request, the first opening of the interstitial gate included, waits for the
        // consent flow to end (Update makes it then).
        if (!appOpenAfterConsent_) Log("QK>> App open ad waits for the consent flow to end.");
        appOpenAfterConsent_ = true;
        return;
    }
    // canShowAppOpen is tested first, so a return from one of the manager's own adverts does not
    // log a held-back line.
    if (canShowAppOpen && !HeldBack("App open ad")) {
        if (auto appOpen = AppOpenAdManager::Instance()) appOpen->ShowAdIfAvailable();
    }
    // The first request that gets past the consent flow starts the gap before interstitials may
    // show, even if no app-open ad appeared. Later requests skip this, so they do not schedule
    // another opening.
    if (!isCanShowIADSet) {
        Invoke(&GMAdsManager::EnableIADShowing, kInterstitialGap);
        isCanShowIADSet = true;
    }
}

void GMAdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Unscaled time keeps counting while the game's time scale is 0, so the time away is
        // measured correctly from a paused game too.
        pausedAt_ = Time::unscaledTime();
        hiddenAtPause_ = Application::hiddenCount();
        pausedOutOfSight_ = Application::isHidden();
        return;
    }
    // The game was out of sight if it was hidden when the pause began or the hidden count has
    // moved since: a count of 3 at the pause and 4 on return means it was hidden in between.
    const bool outOfSight = pausedOutOfSight_ || Application::hiddenCount() != hiddenAtPause_;
    const double away = Time::unscaledTime() - pausedAt_;
    // The small tolerance absorbs rounding in the subtraction, so an absence that falls short of
    // the limit by 0.0000005 s still counts. Merely losing focus for less than the limit brings no
    // advert.
    if (outOfSight || away + 1e-6 >= kAwayWithoutFocus) {
        Show_App_Open();
    } else {
        std::ostringstream line;
        line << "QK>> Back after " << away << " s without focus: no app open ad.";
        Log(line.str());
    }
}

void GMAdsManager::Log_FB_Event(const std::string& s) {
    // An event sent before the service is ready is dropped, not queued.
    if (Firebase_Initializer::IsFirebaseReady) FirebaseAnalytics::LogEvent(s);
}

// Maps by name, so the numeric values of the two enums need not agree. None has no counterpart: it
// logs "Unsupported banner position value: 6" and returns an empty optional, which the caller must
// test before using it.
std::optional<AdPosition> GMAdsManager::ConvertEnum(BannerPosition value) {
    switch (value) {
        case BannerPosition::TopLeft:
            return AdPosition::TopLeft;
        case BannerPosition::Top:
            return AdPosition::Top;
        case BannerPosition::TopRight:
            return AdPosition::TopRight;
        case BannerPosition::BottomLeft:
            return AdPosition::BottomLeft;
        case BannerPosition::Bottom:
            return AdPosition::Bottom;
        case BannerPosition::BottomRight:
            return AdPosition::BottomRight;
        default:
            break;
    }
    Debug::LogError("Unsupported banner position value: " + std::to_string(static_cast<int>(value)));
    return std::nullopt;
}
