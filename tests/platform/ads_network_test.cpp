// The house-ad network behind the ads SDK stand-in: fills, failures, real-time delivery on the
// main thread, the full-screen overlay with its countdown and reward, banners and the app-open
// ad component.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "EngineFixture.h"
#include "HouseAdSettings.h"
#include "platform/ads/AppOpenAdManager.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/MobileAds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"

namespace {

// Drives the ad network in simulated time: tests put settings in force, load ads, step frames and
// read the overlay or the banners. net() asks for the current network on every call instead of
// holding a reference.
class HouseAds : public EngineFixture {
   protected:
    void Settings(const std::string& text) {
        UseHouseAdSettings(text);
    }
    HouseAdNetwork& net() { return HouseAdNetwork::Current(); }
};

// Keeps what a load callback delivered. The callback points back at this object, so it must stay
// in place, neither moved nor destroyed, until the load has finished.
template <class T>
struct LoadResult {
    std::shared_ptr<T> ad;
    std::shared_ptr<LoadAdError> error;
    // Tells a load still under way (0) from one that has reported, and would show a second
    // delivery.
    int calls = 0;
    std::thread::id thread;
    auto Callback() {
        return [this](std::shared_ptr<T> a, std::shared_ptr<LoadAdError> e) {
            ad = a;
            error = e;
            ++calls;
            thread = std::this_thread::get_id();
        };
    }
};

// Records an ad's events in order.
struct EventLog {
    // The events are kept as plain text, so one comparison checks their kinds, values and order.
    std::vector<std::string> events;
    // The handlers point at this log, so it must live as long as the ad can raise events. They are
    // assigned, so they replace handlers set earlier.
    void Attach(FullScreenAd& ad) {
        ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad.OnAdImpressionRecorded = [this] { events.push_back("impression"); };
        ad.OnAdPaid = [this](AdValue v) {
            events.push_back("paid " + std::to_string(v.Value) + " " + v.CurrencyCode);
        };
        ad.OnAdClicked = [this] { events.push_back("clicked"); };
        ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad.OnAdFullScreenContentFailed = [this](AdError e) {
            events.push_back("failed " + std::to_string(e.GetCode()));
        };
    }
};

}  // namespace

TEST_F(HouseAds, LoadsFillAfterHalfASecondOfRealTimeOnTheMainThreadEvenWhenTheGameIsPaused) {
    // Stops game time, so the load can finish only if its latency runs on real time.
    Time::SetTimeScale(0.0f);
    LoadResult<InterstitialAd> r;
    InterstitialAd::Load("unit/a", AdRequest{}, r.Callback());
    // The default latency is 0.5 s: at 0.45 s nothing may have come, and at 0.55 s the ad must be
    // there.
    StepSeconds(0.45);
    EXPECT_EQ(r.calls, 0);
    StepSeconds(0.1);
    ASSERT_EQ(r.calls, 1);
    ASSERT_TRUE(r.ad);
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    EXPECT_TRUE(r.ad->CanShowAd());
    ASSERT_TRUE(r.ad->GetResponseInfo());
    EXPECT_NE(r.ad->GetResponseInfo()->ToString().find("unit/a"), std::string::npos);
}

// Sends five loads at once, so that each rule is seen to reach just its own request.
TEST_F(HouseAds, SettingsDecideFillPerUnitAndKindAndNoNetworkFailsEverything) {
    // One rule is for a kind, the others for single units. "unit/good" therefore fills as an
    // interstitial but fails as a rewarded ad.
    Settings("rewarded.fill = fail\nunit.unit/bad.fill = fail\nunit.unit/slow.latency = 2\n");
    LoadResult<InterstitialAd> good, bad, slow, empty;
    LoadResult<RewardedAd> rewarded;
    InterstitialAd::Load("unit/good", {}, good.Callback());
    InterstitialAd::Load("unit/bad", {}, bad.Callback());
    InterstitialAd::Load("unit/slow", {}, slow.Callback());
    InterstitialAd::Load("", {}, empty.Callback());
    RewardedAd::Load("unit/good", {}, rewarded.Callback());
    // Past the default 0.5 s but short of the slow unit's 2 s. The later 1.5 s brings the total to
    // 2.1 s.
    StepSeconds(0.6);
    EXPECT_TRUE(good.ad);
    ASSERT_TRUE(bad.error);
    EXPECT_EQ(bad.error->GetCode(), AdErrorCode::NoFill);
    EXPECT_FALSE(bad.ad);
    ASSERT_TRUE(rewarded.error);
    ASSERT_TRUE(empty.error);
    // An empty unit id is refused as a bad request, which is kept apart from having no ad to give.
    EXPECT_EQ(empty.error->GetCode(), AdErrorCode::InvalidRequest);
    EXPECT_EQ(slow.calls, 0);
    StepSeconds(1.5);
    EXPECT_TRUE(slow.ad);

    Application::ForceReachability(NetworkReachability::NotReachable);
    LoadResult<InterstitialAd> offline;
    InterstitialAd::Load("unit/good", {}, offline.Callback());
    // Without a network the failure comes within two frames and does not wait out the usual
    // latency.
    StepFrames(2);
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->GetCode(), AdErrorCode::NetworkError);
    Application::ForceReachability(std::nullopt);
}

// The first line is valid and the second has a colon in place of the equals sign. One bad line
// rejects the whole file, so the "fill = fail" above it must not take effect either.
TEST_F(HouseAds, MalformedSettingsFileIsReportedAndDefaultsApply) {
    std::ofstream(driver().dataDir() + "/ads.cfg") << "fill = fail\nlatency: 3\n";
    // The file was written behind the network's back, so it has to be read again explicitly.
    HouseAdNetwork::Current().ReloadSettings();
    EXPECT_TRUE(Debug::Contains("ads.cfg line 2: expected key = value; using the default settings"));
    EXPECT_TRUE(net().settings().For(AdKind::Interstitial, "x").fill);
}

TEST_F(HouseAds, InterstitialOverlayClosesOnlyAfterItsCountdownAndReportsEveryEvent) {
    LoadResult<InterstitialAd> r;
    InterstitialAd::Load("unit/a", {}, r.Callback());
    StepSeconds(0.6);
    ASSERT_TRUE(r.ad);
    EventLog log;
    log.Attach(*r.ad);
    r.ad->Show();
    // An ad is spent as soon as it is shown, not when it closes.
    EXPECT_FALSE(r.ad->CanShowAd());
    ASSERT_TRUE(net().overlay().showing);
    EXPECT_EQ(net().overlay().kind, AdKind::Interstitial);
    EXPECT_FALSE(net().overlay().canClose);
    // Show puts the overlay up at once, but the ad's events are delivered with the next frame.
    StepFrame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "impression", "paid 4500 USD"}));

    StepSeconds(1.0);
    // One second is too early for an interstitial, so closing is refused. The 2.1 s stepped later
    // bring it past its countdown.
    EXPECT_FALSE(net().CloseOverlay());
    EXPECT_TRUE(net().TapOverlay(0.9f, 0.05f));  // the overlay takes the tap, but cannot close yet
    EXPECT_TRUE(net().overlay().showing);
    // The overlay has been up for over half a second here, so its buttons answer and the click is
    // recorded even though closing is still barred.
    net().TapOverlay(0.5f, 0.78f);  // the call to action
    StepSeconds(2.1);
    EXPECT_TRUE(net().overlay().canClose);
    EXPECT_DOUBLE_EQ(net().overlay().remaining, 0.0);
    EXPECT_TRUE(net().TapOverlay(0.9f, 0.05f));
    // The overlay is gone within the tap, while the "closed" event needs one more frame.
    EXPECT_FALSE(net().overlay().showing);
    StepFrame();
    EXPECT_EQ(log.events.back(), "closed");
    // Searched for anywhere in the log, because the test does not fix where the click falls among
    // the events.
    EXPECT_NE(std::find(log.events.begin(), log.events.end(), "clicked"), log.events.end());
    EXPECT_FALSE(net().TapOverlay(0.5f, 0.5f));  // nothing showing: the game gets the tap

    // A shown ad is spent.
    r.ad->Show();
    // Showing a used ad reports its failure as an event, and this frame delivers it.
    StepFrame();
    EXPECT_EQ(log.events.back(), "failed " + std::to_string(AdErrorCode::AdAlreadyUsed));
}

// A player still tapping at the game when an ad appears must not click or close it: its buttons
// answer only once it has been up half a second. (A rewarded ad may be closed at once otherwise.)
TEST_F(HouseAds, OverlayButtonsTakeNoTapInTheirFirstHalfSecond) {
    struct Case {
        const char* button;
        float x, y;
        const char* event;  // what a tap does once the ad takes taps
    };
    // A rewarded ad can be closed from the start, so the half-second delay alone can hold back its
    // close button.
    for (auto c : {Case{"close", 0.9f, 0.05f, "closed"}, Case{"call to action", 0.5f, 0.78f, "clicked"}}) {
        LoadResult<RewardedAd> r;
        RewardedAd::Load("unit/r", {}, r.Callback());
        StepSeconds(0.6);
        ASSERT_TRUE(r.ad);
        EventLog log;
        log.Attach(*r.ad);
        r.ad->Show([](Reward) {});
        ASSERT_TRUE(net().overlay().canClose);
        EXPECT_TRUE(net().TapOverlay(c.x, c.y)) << c.button << ": the overlay still covers the game";
        // At 60 frames a second this is 0.483 s, just short of the limit. The single frame after
        // the second tap makes it 30/60 = 0.5 s.
        StepFrames(29);  // 29/60 s up
        EXPECT_TRUE(net().TapOverlay(c.x, c.y));
        StepFrame();
        EXPECT_TRUE(net().overlay().showing) << c.button;
        // The frame just stepped would have delivered any event that the early taps had caused.
        EXPECT_EQ(std::count(log.events.begin(), log.events.end(), c.event), 0) << c.button;
        EXPECT_TRUE(net().overlay().takesTaps);  // half a second up: the same tap now counts
        EXPECT_TRUE(net().TapOverlay(c.x, c.y));
        StepFrame();
        // Exactly one event: the two early taps were dropped, not saved up for later.
        EXPECT_EQ(std::count(log.events.begin(), log.events.end(), c.event), 1) << c.button;
        // Only one overlay can be up at a time, so none may be left for the next round. After the
        // close case it is already gone, which is why the result is not checked.
        net().CloseOverlay();
        StepFrame();
    }
}

TEST_F(HouseAds, RewardComesOnlyWhenTheCountdownCompletesAndAnEarlyCloseEarnsNothing) {
    struct Case {
        double closeAt;
        int rewards;
    };
    // A rewarded ad runs 5 s by default, so closing at 2.0 s comes before the reward and closing
    // at 5.2 s just after it.
    for (auto c : {Case{2.0, 0}, Case{5.2, 1}}) {
        LoadResult<RewardedAd> r;
        RewardedAd::Load("unit/rv", {}, r.Callback());
        StepSeconds(0.6);
        ASSERT_TRUE(r.ad);
        int rewards = 0;
        Reward got;
        EventLog log;
        log.Attach(*r.ad);
        Time::SetTimeScale(0.0f);  // the game pauses under the ad; the countdown does not
        r.ad->Show([&](Reward rw) {
            ++rewards;
            got = rw;
        });
        EXPECT_TRUE(net().overlay().canClose);  // rewarded ads may be closed at any time
        EXPECT_TRUE(net().overlay().rewarded);
        StepSeconds(c.closeAt);
        // A finished countdown does not take the ad down by itself: at 5.2 s there is still an
        // overlay to close.
        EXPECT_TRUE(net().CloseOverlay());
        // For the early close this reaches 8 s after the show, well past the 5 s mark, so a
        // countdown that kept running would be caught paying out late.
        StepSeconds(6.0);  // nothing more arrives after the close
        EXPECT_EQ(rewards, c.rewards) << c.closeAt;
        if (c.rewards) {
            EXPECT_DOUBLE_EQ(got.Amount, 10.0);
            EXPECT_EQ(got.Type, "coins");
        }
        EXPECT_EQ(log.events.back(), "closed");
        // The next round starts again with the game running.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(HouseAds, FailOpenAndASecondOverlayReportFailureToOpen) {
    // This rule concerns showing only: the ad still loads, and its Show is what fails.
    Settings("unit.unit/broken.failopen = true\n");
    LoadResult<InterstitialAd> broken, a, b;
    InterstitialAd::Load("unit/broken", {}, broken.Callback());
    InterstitialAd::Load("unit/a", {}, a.Callback());
    InterstitialAd::Load("unit/b", {}, b.Callback());
    StepSeconds(0.6);
    EventLog lb, la, l2;
    lb.Attach(*broken.ad);
    la.Attach(*a.ad);
    l2.Attach(*b.ad);
    // A failed opening does not occupy the overlay, so the next ad can still be shown in the same
    // frame.
    broken.ad->Show();
    EXPECT_FALSE(net().overlay().showing);
    a.ad->Show();
    b.ad->Show();  // one overlay at a time
    StepFrame();
    // The forced failure reports code 0, while a second ad on top of a showing one has a code of
    // its own.
    EXPECT_EQ(lb.events, (std::vector<std::string>{"failed 0"}));
    EXPECT_EQ(l2.events,
              (std::vector<std::string>{"failed " + std::to_string(AdErrorCode::AnotherAdShowing)}));
    // The refused ad must not disturb the one already up.
    EXPECT_EQ(la.events.front(), "opened");
}

// Destroys the ad after Show but before any frame, when its opening events have not been delivered
// yet. The test still holds the pointer, so it is Destroy, not the end of the object, that
// silences it.
TEST_F(HouseAds, DestroyedAdsRaiseNothing) {
    LoadResult<RewardedAd> r;
    RewardedAd::Load("unit/rv", {}, r.Callback());
    StepSeconds(0.6);
    EventLog log;
    log.Attach(*r.ad);
    bool rewarded = false;
    r.ad->Show([&](Reward) { rewarded = true; });
    r.ad->Destroy();
    EXPECT_FALSE(r.ad->GetResponseInfo());
    // Longer than the 5 s countdown, so a reward still pending would have arrived by now.
    StepSeconds(5.5);
    net().CloseOverlay();
    StepFrame();
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(rewarded);
}

TEST_F(HouseAds, BannersShowOnceLoadedAtTheirPlace) {
    auto top = std::make_shared<BannerView>("unit/sb", AdSize::Banner(), AdPosition::TopRight);
    auto mrec = std::make_shared<BannerView>("unit/mb", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    int loaded = 0;
    top->OnBannerAdLoaded = [&] { ++loaded; };
    mrec->OnBannerAdLoaded = [&] { ++loaded; };
    top->LoadAd({});
    mrec->LoadAd({});
    // Hiding during the load does not cancel it: the loaded event still comes, and the banner is
    // merely left out of the list of those to draw.
    mrec->Hide();
    EXPECT_TRUE(net().Banners().empty());
    StepSeconds(0.6);
    EXPECT_EQ(loaded, 2);
    auto shown = net().Banners();
    ASSERT_EQ(shown.size(), 1u);  // the hidden rectangle is not drawn
    // 1080 pixels over 360 dp makes 3 pixels per dp. The 320 x 50 banner becomes 960 x 150, and
    // aligned right it starts at 1080 - 960 = 120.
    auto rect = HouseAdNetwork::Place(shown[0], 1080, 1920);
    EXPECT_FLOAT_EQ(rect.w, 960.0f);  // 320 dp on a 360 dp wide screen
    EXPECT_FLOAT_EQ(rect.h, 150.0f);
    EXPECT_FLOAT_EQ(rect.x, 120.0f);
    EXPECT_FLOAT_EQ(rect.y, 0.0f);
    mrec->Show();
    auto m = net().Banners();
    ASSERT_EQ(m.size(), 2u);
    // The rectangle comes second in the list, after the top banner. Its 300 x 250 dp become 900 x
    // 750 pixels, so at the bottom it starts at y = 1170.
    auto mr = HouseAdNetwork::Place(m[1], 1080, 1920);
    EXPECT_FLOAT_EQ(mr.w, 900.0f);
    EXPECT_FLOAT_EQ(mr.h, 750.0f);
    EXPECT_FLOAT_EQ(mr.y, 1920.0f - 750.0f);
    // A banner leaves the screen in two ways, by Destroy or when its last reference is released,
    // and both are tried here.
    top->Destroy();
    mrec.reset();
    EXPECT_TRUE(net().Banners().empty());

    Settings("banner.fill = fail\n");
    auto failing = std::make_shared<BannerView>("unit/x", AdSize::Banner(), AdPosition::Top);
    std::string error;
    failing->OnBannerAdLoadFailed = [&](LoadAdError e) { error = e.GetMessage(); };
    failing->LoadAd({});
    StepSeconds(0.6);
    EXPECT_EQ(error, "No fill.");
    // A banner whose load failed reports the error and takes up no place on the screen.
    EXPECT_TRUE(net().Banners().empty());
}

TEST_F(HouseAds, InitializeReportsTheAdapterMap) {
    // Entries are separated by commas, and the state follows the colon, so the dots in an
    // adapter's name do no harm.
    Settings("adapters = Kelvaro.HouseAdNetwork.MobileAds:ready, Acme:notready\n");
    std::map<std::string, AdapterStatus> map;
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    MobileAds::Initialize([&](InitializationStatus s) { map = s.getAdapterStatusMap(); });
    // Initialize only starts the work. The flag turns true later, once the set-up latency has
    // passed.
    EXPECT_FALSE(MobileAds::IsInitialized());
    StepSeconds(0.3);
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_TRUE(MobileAds::RaiseAdEventsOnMainThread());
    // Checked before the lookup below, because operator[] would quietly add a missing name.
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map["Acme"].InitializationState, AdapterState::NotReady);
}

// Follows one component through its cycle of load, show, close and reload. Each stage starts from
// the ad the previous one left, so the order of the steps matters.
TEST_F(HouseAds, AppOpenComponentHoldsOneAdShowsOnlyItAndReloadsAfterCloseOrFailure) {
    Ref<AppOpenAdManager> appOpen;
    LoadTestScene([&] {
        appOpen = GameObject::Create("AppOpen")->AddComponent<AppOpenAdManager>();
        // Set while the scene is being built, before any load asks for the unit.
        appOpen->AdUnitId = "unit/ao";
        GameObject::Create("Second")->AddComponent<AppOpenAdManager>();
    });
    EXPECT_EQ(AppOpenAdManager::Instance(), appOpen);  // the first one is the single instance

    appOpen->ShowAdIfAvailable();  // holds nothing: shows nothing, and starts a load
    EXPECT_FALSE(net().overlay().showing);
    EXPECT_TRUE(appOpen->isLoading());
    appOpen->LoadAd();  // a load under way is not doubled
    StepSeconds(0.6);
    EXPECT_TRUE(appOpen->IsAdAvailable());
    appOpen->ShowAdIfAvailable();
    EXPECT_TRUE(net().overlay().showing);
    EXPECT_EQ(net().overlay().kind, AdKind::AppOpen);
    EXPECT_TRUE(net().CloseOverlay());
    // The reload is driven by the "closed" event, which needs this frame to arrive.
    StepFrame();
    EXPECT_FALSE(appOpen->IsAdAvailable());
    EXPECT_TRUE(appOpen->isLoading());  // the next one is on its way
    StepSeconds(0.6);
    EXPECT_TRUE(appOpen->IsAdAvailable());

    // After 4 hours the held ad has expired: it is not shown, and a fresh one is loaded.
    StepFrame();
    // Moves the network's clock forward in one call, which spares the test four hours of frames.
    net().Advance(AppOpenAdManager::kExpirySeconds);
    EXPECT_FALSE(appOpen->IsAdAvailable());
    // An expired ad is treated like none at all: nothing is shown and a load begins.
    appOpen->ShowAdIfAvailable();
    EXPECT_FALSE(net().overlay().showing);
    StepSeconds(0.6);
    EXPECT_TRUE(appOpen->IsAdAvailable());

    // A failure to open also brings the next ad.
    Settings("app_open.failopen = true\n");
    appOpen->ShowAdIfAvailable();
    StepFrame();
    EXPECT_TRUE(appOpen->isLoading());
}
