// GMAdsManager: the game's one long-lived advertising service. It starts the ads SDK, preloads one
// ad of each full-screen kind, shows them when gameplay asks (interstitials paced 45 s apart in
// game time), covers the opening of a full-screen ad with the loading overlay, hands rewards to
// the caller's callback, drives the app-open ad component, owns the three banner slots and
// forwards analytics events.
//
// Callers reach it through Instance() and skip their ad request when it is empty (no manager in
// the process). Log_FB_Event is class-wide and needs no live manager.
//
// Adverts are held back while the consent flow runs (no advert under the consent form) and while
// the remote switch says off: full-screen requests are dropped and banners hidden until adverts
// may show again; an app-open request made during the consent flow waits for it to end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/ADUnits.h"
#include "ads/AdLoadingStatus.h"
#include "ads/BannerPosition.h"
#include "ads/CustomTimer.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RunScoped.h"
#include "platform/engine/Signal.h"

class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class BannerView;

class GMAdsManager : public ScriptBehaviour {
   public:
    using RewardAfterAd = std::function<void()>;
    using FuncAfterInterstitial = std::function<void()>;

    static constexpr float kInterstitialGap = 45.0f;  // game seconds between interstitials
    static constexpr float kSceneChangeOverlayDelay = 1.0f;
    // A return counts as one (an app-open advert may greet it) when the game was out of sight,
    // or without focus for this long (real seconds); a shorter focus flicker is no return.
    static constexpr double kAwayWithoutFocus = 30.0;

    // Settings (scene-set).
    bool EnableTestAds = false;
    bool LoggingEnabled = false;
    bool useMediation = false;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> RewardedNotAvailableToast;
    BannerPosition SmallBanner1Position = BannerPosition::TopLeft;
    BannerPosition SmallBanner2Position = BannerPosition::TopRight;
    BannerPosition MediumBannerPosition = BannerPosition::BottomLeft;
    ADUnits ADMOB_ACTUAL_IDS;
    ADUnits ADMOB_TEST_IDS;
    ADUnits ADMOB_IDS;  // the record in use, chosen on creation

    // The registered manager (the first one created), or empty.
    static Ref<GMAdsManager> Instance() { return _instance; }

    // Class-wide state.
    static inline RunScoped<Ref<GMAdsManager>> _instance;
    static inline RunScoped<RewardAfterAd> notifyReward;
    static inline RunScoped<FuncAfterInterstitial> notifyInterstitial;
    static inline RunScoped<FuncAfterInterstitial> notifyStaticInterstitial;
    static inline RunScoped<bool> isCanShowIADSet{false};
    static inline RunScoped<AdLoadingStatus> SB1Status{AdLoadingStatus::NotLoaded};
    static inline RunScoped<AdLoadingStatus> SB2Status{AdLoadingStatus::NotLoaded};
    static inline RunScoped<AdLoadingStatus> MBStatus{AdLoadingStatus::NotLoaded};
    static inline RunScoped<bool> isSB1Loaded{false};
    static inline RunScoped<bool> isSB2Loaded{false};
    static inline RunScoped<bool> isMBLoaded{false};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Full-screen ads.
    void Show_Interstitial();
    void Show_Interstitial(FuncAfterInterstitial f);
    void Show_Static_Interstitial();
    void Show_Static_Interstitial(FuncAfterInterstitial f);
    void Load_Interstitial();
    void Load_Static_Interstitial();
    void Show_Rewarded(RewardAfterAd rewardAfterAd);
    void Show_Rewarded_Interstitial(RewardAfterAd _RewardafterAd);
    void ShowBothRewarded(RewardAfterAd r);
    void Load_Rewarded();
    void Load_Rewarded_Interstitial();
    void Load_App_Open();
    void Show_App_Open();
    // Sends analytics event `s` once the remote service is ready; drops it before.
    static void Log_FB_Event(const std::string& s);

    // Banners.
    void LoadAndShow_SmallBanner_1();
    void LoadAndShow_SmallBanner_2();
    void Load_Medium_Banner();
    void Show_SmallBanner_1();
    void Show_SmallBanner_2();
    void Show_Medium_Banner();
    void Hide_SmallBanner_1();
    void Hide_SmallBanner_2();
    void Hide_Medium_Banner();
    bool isReady_SmallBanner_1() const { return isSB1Loaded; }
    bool isReady_SmallBanner_2() const { return isSB2Loaded; }
    bool isReady_Medium_Banner() const { return isMBLoaded; }

    // The SDK position of the same name; None has none (an error line, and nothing is placed).
    static std::optional<AdPosition> ConvertEnum(BannerPosition value);

    // Read access to the private state, for the test panel and tests.
    bool initialized() const { return isAdsManagerInitialized; }
    bool interstitialGateOpen() const { return canShowIAD; }
    bool appOpenAllowed() const { return canShowAppOpen; }
    // Why adverts are held back right now, or empty when they may show.
    static const char* HoldReason();
    bool appOpenWaitingForConsent() const { return appOpenAfterConsent_; }
    const std::shared_ptr<InterstitialAd>& interstitial() const { return _interstitialAd; }
    const std::shared_ptr<InterstitialAd>& staticInterstitial() const { return _staticInterstitialAd; }
    const std::shared_ptr<RewardedAd>& rewarded() const { return _RAD; }
    const std::shared_ptr<RewardedInterstitialAd>& rewardedInterstitial() const { return _RIAD; }
    const std::shared_ptr<BannerView>& smallBanner1() const { return _SB1View; }
    const std::shared_ptr<BannerView>& smallBanner2() const { return _SB2View; }
    const std::shared_ptr<BannerView>& mediumBanner() const { return _MB; }
    int smallBanner1Cursor() const { return SB1IDNumber; }
    int smallBanner2Cursor() const { return SB2IDNumber; }
    int mediumBannerCursor() const { return MBIDNumber; }

   private:
    void EnableIADShowing() { canShowIAD = true; }
    void TurnOffLoading();
    void StartOverlayTimer();
    void DestroyIAD();
    void DestroySIAD();
    void DestroyRAD();
    void DestroyRIAD();
    void IADEventHandlers(const std::shared_ptr<InterstitialAd>& ad, bool isStaticInter);
    void RADEventHandlers(const std::shared_ptr<RewardedAd>& ad);
    void InitGMAds();
    void InitMediation();
    void Preload();
    void OnActiveSceneChanged();
    // Follows the hold on adverts: banners hide while it lasts and come back as they were.
    void FollowAdvertHold();
    void ApplyBannerHold(const std::shared_ptr<BannerView>& view, bool wanted) const;
    void Log(const std::string& line) const;
    // True, with a log line, when `what` may not show now (HoldReason).
    bool HeldBack(const char* what) const;
    bool Reachable() const;

    void CreateSB1View();
    void SB2View();
    void CreateMBView();
    void SB1Events();
    void SB2Events();
    void MBEvents();
    void DestroySB1();
    void DestroySB2();
    void DestroyMB();

   protected:
    void RIADEventHandlers(const std::shared_ptr<RewardedInterstitialAd>& ad);

   private:
    bool isAdsManagerInitialized = false;
    std::shared_ptr<InterstitialAd> _interstitialAd;
    std::shared_ptr<InterstitialAd> _staticInterstitialAd;
    std::shared_ptr<RewardedInterstitialAd> _RIAD;
    std::shared_ptr<RewardedAd> _RAD;
    Ref<CustomTimer> timer;
    bool canShowAppOpen = true;
    bool canShowIAD = false;

    std::shared_ptr<BannerView> _SB1View, _SB2View, _MB;
    int SB1IDNumber = 0, SB2IDNumber = 0, MBIDNumber = 0;
    // What the game last asked of each banner view (shown, or hidden), kept while adverts are held.
    bool _SB1Wanted = true, _SB2Wanted = true, _MBWanted = true;
    bool bannersHeld_ = false;
    const char* holdReason_ = nullptr;  // the HoldReason() last followed
    bool appOpenAfterConsent_ = false;  // an app-open request waits for the consent flow
    double pausedAt_ = 0.0;             // real time of the last pause
    std::uint64_t hiddenAtPause_ = 0;   // Application::hiddenCount() then
    bool pausedOutOfSight_ = false;

    Subscription sceneChanged_;
};
