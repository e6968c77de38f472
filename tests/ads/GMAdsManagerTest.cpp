// The ad manager's full-screen ads: the pacing gate, the static fallback, the after-interstitial
// callback, rewarded shows, the app-open rules, the loading overlay, scene changes, test ids,
// mediation and analytics.
#include <gtest/gtest.h>

#include "AdsTestScene.h"
#include "platform/engine/Time.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/services/Application.h"

// Exercises the manager's full-screen adverts through a simulated network with one overlay. A test
// starts the manager, which preloads its adverts, asks for a show and reads the overlay, then
// closes it so that the close events can trigger the reload, the reward or the hiding of the
// loading panel. Timing is driven by hand, so the order of settings, start, steps and closes
// decides what each check sees. Several tests also read class-wide flags and the log.
TEST_F(AdsGame, StartUpPreloadsEveryFullScreenKind) {
    StartManager();
    EXPECT_TRUE(manager->initialized());
    ASSERT_TRUE(manager->interstitial());
    ASSERT_TRUE(manager->staticInterstitial());
    ASSERT_TRUE(manager->rewarded());
    ASSERT_TRUE(manager->rewardedInterstitial());
    EXPECT_EQ(manager->interstitial()->unitId(), "live/iad");
    EXPECT_TRUE(AppOpenAdManager::Instance()->IsAdAvailable());
    EXPECT_FALSE(panel->activeSelf());  // hidden on first activation
    EXPECT_TRUE(Debug::Contains("QK>> Interstitial ad loaded with response : "));
}

// The gate runs on the game clock. The 50 s stepped at time scale 0 count for nothing, so after 44
// s more it is still shut, and at 45.1 s it opens. The interstitial shown then shuts it again, for
// the static kind as well.
TEST_F(AdsGame, InterstitialGateOpens45GameSecondsAfterTheFirstAppOpenAndAfterEachShow) {
    StartManager();
    manager->Show_Interstitial();
    EXPECT_FALSE(overlay().showing) << "closed gate right after start";

    Time::SetTimeScale(0.0f);
    manager->Show_App_Open();
    ASSERT_TRUE(overlay().showing);  // the app-open ad
    net().CloseOverlay();
    StepSeconds(50.0);
    EXPECT_FALSE(manager->interstitialGateOpen()) << "the 45 s are game time";
    Time::SetTimeScale(1.0f);
    StepSeconds(44.0);
    manager->Show_Interstitial();
    EXPECT_FALSE(overlay().showing) << "44 s after the first app-open request";
    StepSeconds(1.1);
    manager->Show_Interstitial();
    ASSERT_TRUE(overlay().showing);
    EXPECT_EQ(overlay().kind, AdKind::Interstitial);
    EXPECT_TRUE(panel->activeSelf());
    FinishAndClose();
    // Without a reloaded advert, the refused shows further down would prove nothing about the
    // gate.
    StepSeconds(0.6);  // the next interstitial loads after the close

    // During the next 45 s neither kind shows; a second app-open request schedules nothing.
    manager->Show_App_Open();
    // Whichever way the request went, the overlay must be empty here, or the check after the 40 s
    // would see the app-open ad instead of an interstitial.
    if (overlay().showing) net().CloseOverlay();
    StepSeconds(40.0);
    manager->Show_Interstitial();
    manager->Show_Static_Interstitial();
    EXPECT_FALSE(overlay().showing);
    StepSeconds(2.0);  // 45 s after the show
    manager->Show_Static_Interstitial();
    EXPECT_TRUE(overlay().showing);
}

TEST_F(AdsGame, StaticFallbackNeedsAProductionStaticId) {
    struct Case {
        std::string staticId;
        bool testAds;
        bool shows;
    };
    // Only the production static id decides. Left empty, nothing shows although a test id is set;
    // filled in, the static ad stands in for the missing interstitial with test ads off or on.
    for (const auto& c :
         {Case{"", false, false}, Case{"live/siad", false, true}, Case{"live/siad", true, true}}) {
        StartManager([&](GMAdsManager& m) {
            m.EnableTestAds = c.testAds;
            m.ADMOB_ACTUAL_IDS.ADMOB_SIAD_ID = c.staticId;
            m.ADMOB_TEST_IDS.ADMOB_SIAD_ID = "test/siad";  // never decides the fallback
        });
        // Both units fail so that the ordinary interstitial is missing whichever id set the case
        // uses.
        Settings("unit.live/iad.fill = fail\nunit.test/iad.fill = fail\n");
        // Start-up may already have loaded an interstitial; this load drops it and fails, which
        // leaves the slot empty for the fallback.
        manager->Load_Interstitial();
        StepSeconds(0.6);
        ASSERT_FALSE(manager->interstitial());
        OpenInterstitialGate();
        manager->Show_Interstitial();
        EXPECT_EQ(overlay().showing, c.shows) << "static id '" << c.staticId << "'";
        if (overlay().showing) FinishAndClose();
    }
}

TEST_F(AdsGame, AfterInterstitialCallbackRunsOnceAtOnce) {
    StartManager();
    // First with the gate shut, so no advert appears, then with it open. The callback must run in
    // both cases, as game flow that waits on it would otherwise stall.
    for (bool gateOpen : {false, true}) {
        if (gateOpen) OpenInterstitialGate();
        int calls = 0;
        bool overlayAtCall = false;
        manager->Show_Interstitial([&] {
            ++calls;
            // Captured inside the callback to prove the order: true with the gate open means the
            // advert was already up when the callback ran.
            overlayAtCall = overlay().showing;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(overlayAtCall, gateOpen) << "runs after the attempt, before any close";
        EXPECT_FALSE(GMAdsManager::notifyInterstitial);
        if (overlay().showing) FinishAndClose();
        // Checked again after the close, which must not run the callback a second time.
        EXPECT_EQ(calls, 1);
    }
    int staticCalls = 0;
    // The interstitial just shown has shut the gate, so this callback runs although no static ad
    // can appear.
    manager->Show_Static_Interstitial([&] { ++staticCalls; });
    EXPECT_EQ(staticCalls, 1);
}

TEST_F(AdsGame, ShowBothRewardedPrefersTheRewardedAdAndOtherwiseShowsTheNotice) {
    struct Case {
        const char* settings;
        bool toast;
        AdKind kind;
    };
    // The first case shows no advert, so its kind is never compared. In the second the rewarded
    // interstitial steps in, and in the third both are loaded and the rewarded ad wins.
    for (auto c : {Case{"rewarded.fill = fail\nrewarded_interstitial.fill = fail\n", true, AdKind::Rewarded},
                   Case{"rewarded.fill = fail\n", false, AdKind::RewardedInterstitial},
                   Case{"", false, AdKind::Rewarded}}) {
        // Done before the settings and the start, so that adverts held from the previous case
        // cannot satisfy this one.
        LoadTestScene([] {});  // a fresh scene for each case
        Settings(c.settings);
        StartManager();
        int rewards = 0;
        manager->ShowBothRewarded([&] { ++rewards; });
        EXPECT_EQ(toast->activeSelf(), c.toast) << c.settings;
        EXPECT_EQ(overlay().showing, !c.toast) << c.settings;
        if (overlay().showing) {
            EXPECT_EQ(overlay().kind, c.kind);
            FinishAndClose();
            EXPECT_EQ(rewards, 1);
        } else {
            // Leaves time for a late reward to turn up, which would be wrong with only the notice
            // shown.
            StepSeconds(6.0);
            EXPECT_EQ(rewards, 0);
        }
    }
}

TEST_F(AdsGame, RewardCallbackRunsOncePerEarnedRewardAndNeverOnAnEarlyClose) {
    StartManager();
    int rewards = 0;
    manager->Show_Rewarded([&] { ++rewards; });
    ASSERT_TRUE(overlay().showing);
    // Too short to earn the reward, so the close counts as early.
    StepSeconds(2.0);
    net().CloseOverlay();
    StepSeconds(6.0);
    EXPECT_EQ(rewards, 0);
    // The show call sets this flag and only a granted reward clears it, so an early close leaves
    // it raised.
    EXPECT_TRUE(GMAdsManager::notifyReward) << "kept until a reward is granted";

    ASSERT_TRUE(manager->rewarded()) << "reloaded after the close";
    // Both callbacks raise the same counter. A total of 1 afterwards shows that the unused first
    // callback was replaced, not run along with this one.
    manager->Show_Rewarded([&] { ++rewards; });
    FinishAndClose();
    StepSeconds(6.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(GMAdsManager::notifyReward);
    EXPECT_TRUE(Debug::Contains("QK>> Rewarded ad granted a reward: 10 coins"));

    StepSeconds(0.6);
    manager->Show_Rewarded_Interstitial([&] { ++rewards; });
    FinishAndClose();
    EXPECT_EQ(rewards, 2);
    EXPECT_TRUE(Debug::Contains("QK>> Rewarded interstitial ad rewarded : 10"));
}

TEST_F(AdsGame, OnlyARealReturnAsksForAnAppOpenAd) {
    struct Case {
        bool outOfSight;
        double seconds;
        bool appOpen;
    };
    // Losing focus counts as a return only from 30 s on: 29.5 s asks for nothing and 30.0 s does.
    // Being out of sight counts at once, even for 0.5 s.
    for (auto c : {Case{false, 2.0, false}, Case{false, 29.5, false}, Case{false, 30.0, true},
                   Case{true, 0.5, true}, Case{true, 40.0, true}}) {
        // A new start per case keeps an app-open ad used up by the previous case from deciding
        // this one.
        StartManager();
        Away(c.outOfSight, c.seconds);
        EXPECT_EQ(overlay().showing, c.appOpen) << (c.outOfSight ? "out of sight " : "unfocused ") << c.seconds;
        if (overlay().showing) net().CloseOverlay();
        StepFrame();
    }
    // Focus lost first, then minimised: out of sight counts although the pause came before.
    StartManager();
    // The pause lasts only 2 s in all, far below the 30 s limit, so the app-open ad can only come
    // from the hidden spell inside it.
    engine().SetPaused(true);
    StepSeconds(1.0);
    Application::SetHidden(true);
    StepSeconds(1.0);
    Application::SetHidden(false);
    engine().SetPaused(false);
    EXPECT_TRUE(overlay().showing);
}

TEST_F(AdsGame, ResumeAsksForAnAppOpenAdOnlyWhileAllowed) {
    StartManager();
    Away(true, 0.1);
    ASSERT_TRUE(overlay().showing);
    EXPECT_EQ(overlay().kind, AdKind::AppOpen);
    EXPECT_FALSE(panel->activeSelf()) << "the app-open ad uses no loading overlay";
    net().CloseOverlay();
    // Time for the next app-open ad to load, so that a refusal later on is due to the bar and not
    // to an empty slot.
    StepSeconds(0.7);

    // A rewarded ad that fails to open leaves app-open ads barred until another ad closes.
    Settings("rewarded.failopen = true\n");
    // Showing a rewarded ad bars app-open ads and the close lifts the bar. An ad that fails to
    // open has no close, so the bar stays until the next advert is closed.
    manager->Show_Rewarded([] {});
    StepFrame();
    EXPECT_FALSE(manager->appOpenAllowed());
    Away(true, 0.1);
    EXPECT_FALSE(overlay().showing);
    Settings("");
    manager->Show_Rewarded_Interstitial([] {});
    FinishAndClose();
    EXPECT_TRUE(manager->appOpenAllowed());
}

TEST_F(AdsGame, OverlayGoesATenthOfARealSecondAfterACloseEvenAtTimeScaleZero) {
    StartManager();
    manager->Show_Rewarded([] {});
    ASSERT_TRUE(panel->activeSelf());
    // With game time stopped, a hide timed on the game clock would never come. The panel is still
    // up 0.05 s after the close event and gone at 0.15 s, either side of the 0.1 s delay.
    Time::SetTimeScale(0.0f);
    StepSeconds(1.0);
    net().CloseOverlay();
    StepFrame();  // the close event arrives
    StepSeconds(0.05);
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AdsGame, SceneChangeResetsTheTimeScaleAndHidesTheOverlayASecondLater) {
    // Only the first scene makes a manager, so a live manager in the second must have survived the
    // load. The panel is its child and is kept with it.
    driver().SetBuildList({
        SceneEntry{"First",
                   [this] {
                       auto go = GameObject::Create("GMAdsManager");
                       go->AddComponent<CustomTimer>();
                       manager = go->AddComponent<GMAdsManager>();
                       panel = GameObject::Create("LoadingPanel", go->transform());
                       manager->LoadingPanel = panel;
                   }},
        SceneEntry{"Second", [] { GameObject::Create("Other"); }},
    });
    driver().LoadScene(0);
    StepFrames(2);
    // Raised by hand, and only after the first frames, because the manager hides the panel when it
    // starts.
    panel->SetActive(true);
    Time::SetTimeScale(0.0f);
    SceneManager::LoadScene("Second");
    StepFrame();
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Second");
    ASSERT_TRUE(manager) << "survives the scene load";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Checks at 0.9 s and 1.1 s bracket the one-second delay.
    StepSeconds(0.9);
    EXPECT_TRUE(panel->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AdsGame, TestIdsServeEveryLoadWithEnableTestAds) {
    StartManager([](GMAdsManager& m) { m.EnableTestAds = true; });
    EXPECT_EQ(manager->interstitial()->unitId(), "test/iad");
    EXPECT_EQ(manager->staticInterstitial()->unitId(), "test/siad");
    EXPECT_EQ(manager->rewarded()->unitId(), "test/rad");
    EXPECT_EQ(manager->rewardedInterstitial()->unitId(), "test/irad");
    manager->LoadAndShow_SmallBanner_1();
    // Read without a step, as the unit is chosen when the load is requested.
    EXPECT_EQ(manager->smallBanner1()->unitId(), "test/a");
}

TEST_F(AdsGame, MediationPreloadsOnlyForTheMobileAdsAdapters) {
    struct Case {
        const char* adapters;
        bool initialised;
        bool preloaded;
        const char* line;
    };
    // A ready adapter makes the manager initialised, but adverts are preloaded only for two of
    // these names. The last case differs from ExampleClass in case and by one letter, and so
    // preloads nothing.
    for (auto c :
         {Case{"com.acme.AcmeAdapter:ready", true, false, "Adapter: com.acme.AcmeAdapter is initialized."},
          Case{"com.acme.AcmeAdapter:notready", false, false, "Adapter: com.acme.AcmeAdapter not ready."},
          Case{"Kelvaro.HouseAdNetwork.MobileAds:ready", true, true,
               "Adapter: Kelvaro.HouseAdNetwork.MobileAds is initialized."},
          Case{"ExampleClass:ready", true, true, "Adapter: ExampleClass is initialized."},
          Case{"examplesclass:ready", true, false, "Adapter: examplesclass is initialized."}}) {
        Debug::Clear();
        LoadTestScene([] {});
        // Must precede the start, which is when the adapter states are read.
        Settings(std::string("adapters = ") + c.adapters + "\n");
        StartManager([](GMAdsManager& m) {
            m.useMediation = true;
            m.LoggingEnabled = false;  // the adapter lines are written anyway
        });
        EXPECT_EQ(manager->initialized(), c.initialised) << c.adapters;
        EXPECT_EQ(static_cast<bool>(manager->interstitial()), c.preloaded) << c.adapters;
        EXPECT_TRUE(Debug::Contains(c.line)) << c.adapters;
    }
}

TEST_F(AdsGame, NoNetworkKeepsTheHeldInterstitialAndSaysSo) {
    StartManager();
    auto held = manager->interstitial();
    // Stops the test before the network state is forced, so an early exit cannot leave it forced.
    ASSERT_TRUE(held);
    Application::ForceReachability(NetworkReachability::NotReachable);
    manager->Load_Interstitial();
    EXPECT_EQ(Debug::Count("No internet connection. Cannot load ad.", LogLevel::Error), 1u);
    // The same object must still be held: the network check has to come before the old advert is
    // dropped, or an offline load would lose a usable one.
    EXPECT_EQ(manager->interstitial(), held);
    Application::ForceReachability(std::nullopt);
}

TEST_F(AdsGame, LoadFailuresAreLoggedWhateverTheLoggingSetting) {
    // Set before the start because the loads under test are the preloads made there.
    Settings("fill = fail\n");
    StartManager([](GMAdsManager& m) { m.LoggingEnabled = false; });
    for (std::string line : {"Interstitial ad failed to load an ad with error : ",
                             "Static Interstitial ad failed to load an ad with error : ",
                             "QK>> Rewarded ad failed to load an ad with error : ",
                             "Rewarded interstitial ad failed to load an ad with error : "}) {
        int starting = 0;
        // Matches the start of a line, not any part of it: the static line contains the whole
        // interstitial text, so a substring search would count two for the first entry.
        for (auto& entry : Debug::Lines())
            if (entry.level == LogLevel::Error && entry.text.starts_with(line)) ++starting;
        EXPECT_EQ(starting, 1) << line;
    }
    EXPECT_FALSE(Debug::Contains("QK>> Loading interstitial ad."));
    EXPECT_FALSE(manager->interstitial());
}

TEST_F(AdsGame, AnalyticsWaitForTheRemoteServiceReadiness) {
    StartManager();
    GMAdsManager::Log_FB_Event("Popit_SELECTED");
    EXPECT_TRUE(FirebaseAnalytics::LoggedEvents().empty());
    Firebase_Initializer::IsFirebaseReady = true;
    // The list ends with one event, not two: what is logged before readiness is dropped, not
    // queued for later.
    GMAdsManager::Log_FB_Event("Popit_SELECTED");
    EXPECT_EQ(FirebaseAnalytics::LoggedEvents(), (std::vector<std::string>{"Popit_SELECTED"}));
}

TEST_F(AdsGame, FirstManagerKeepsThePost) {
    StartManager();
    auto first = manager;
    auto second = GameObject::Create("Another")->AddComponent<GMAdsManager>();
    StepFrame();
    EXPECT_EQ(GMAdsManager::Instance(), first);
    // The later manager is not destroyed; it just doesn't take over as the instance.
    EXPECT_TRUE(second);
    EXPECT_FALSE(GMAdsManager::ConvertEnum(BannerPosition::None));
    EXPECT_EQ(GMAdsManager::ConvertEnum(BannerPosition::BottomRight), AdPosition::BottomRight);
}
