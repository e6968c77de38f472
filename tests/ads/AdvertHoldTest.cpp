// Adverts held back: nothing shows under the consent form, and the app-open request waits for
// the consent flow to end; nothing shows while the remote switch says off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AdsTestScene.h"
#include "ads/GDPRConsentMessage.h"
#include "platform/consent/Consent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/remote/RemoteConfig.h"

namespace {
class ConsentHold : public AdsGame {
   protected:
    // The manager with the consent flow on its object, as the splash makes them.
    void StartWithConsent(const std::string& settings) {
        Settings(settings);
        StartManager([](GMAdsManager& m) { m.gameObject()->AddComponent<GDPRConsentMessage>(); });
    }
    ConsentService& consent() { return ConsentService::Current(); }
    std::size_t Banners() { return net().Banners().size(); }
};
}  // namespace

TEST_F(ConsentHold, NoAdvertUnderTheFormAndTheAppOpenAdComesOnceItIsChosen) {
    StartWithConsent("consent.required = true\n");
    ASSERT_TRUE(consent().dialog().showing);
    ASSERT_TRUE(GDPRConsentMessage::IsConsentFlowRunning());

    manager->Show_App_Open();
    manager->Show_App_Open();  // the menu and a resume: still one waiting request
    EXPECT_TRUE(manager->appOpenWaitingForConsent());
    manager->LoadAndShow_SmallBanner_1();
    StepSeconds(0.6);
    EXPECT_TRUE(manager->isReady_SmallBanner_1());
    EXPECT_EQ(Banners(), 0u) << "a banner loaded under the form stays hidden";
    manager->Show_SmallBanner_1();
    EXPECT_EQ(Banners(), 0u);
    int rewards = 0;
    manager->Show_Rewarded([&] { ++rewards; });
    manager->Show_Rewarded_Interstitial([&] { ++rewards; });
    StepFrame();
    EXPECT_FALSE(overlay().showing);
    EXPECT_FALSE(manager->interstitialGateOpen());
    StepSeconds(GMAdsManager::kInterstitialGap + 1.0);
    EXPECT_FALSE(manager->interstitialGateOpen()) << "the gate starts with the app-open request it waited for";

    // Closing the form without a choice shows it again: the flow goes on.
    consent().Dismiss();
    StepSeconds(0.5);
    ASSERT_TRUE(consent().dialog().showing);
    EXPECT_FALSE(overlay().showing);

    consent().Choose(false);
    StepSeconds(0.3);
    EXPECT_FALSE(GDPRConsentMessage::IsConsentFlowRunning());
    ASSERT_TRUE(overlay().showing);
    EXPECT_EQ(overlay().kind, AdKind::AppOpen);
    EXPECT_FALSE(manager->appOpenWaitingForConsent());
    EXPECT_EQ(Banners(), 1u) << "the banner comes back once the form is gone";
    EXPECT_EQ(rewards, 0);
    net().CloseOverlay();
    StepSeconds(GMAdsManager::kInterstitialGap + 0.1);
    EXPECT_TRUE(manager->interstitialGateOpen());
}

TEST_F(ConsentHold, EveryWayTheFlowEndsLetsTheWaitingAppOpenAdThrough) {
    // Not required, no form available, an update error.
    for (const char* settings : {"consent.required = false\n", "consent.required = true\nconsent.form = false\n",
                                 "consent.required = true\nconsent.error = Bad app id\n"}) {
        StartWithConsent(settings);
        EXPECT_FALSE(GDPRConsentMessage::IsConsentFlowRunning()) << settings;
        EXPECT_FALSE(consent().dialog().showing) << settings;
        manager->Show_App_Open();
        EXPECT_TRUE(overlay().showing) << settings;
        net().CloseOverlay();
        StepFrame();
        ConsentInformation::Reset();
    }
}

TEST_F(ConsentHold, AFlowWhoseComponentIsGoneHoldsNothing) {
    StartWithConsent("consent.required = true\n");
    manager->Show_App_Open();
    ASSERT_TRUE(manager->appOpenWaitingForConsent());
    Destroy(manager->GetComponent<GDPRConsentMessage>());
    StepFrames(2);
    EXPECT_TRUE(overlay().showing) << "the waiting request goes through";
}

namespace {
class RemoteSwitch : public AdsGame {
   protected:
    void WriteConfig(const std::string& text) {
        std::ofstream(driver().dataDir() + "/remote_config.json", std::ios::trunc) << text;
    }
    // The manager with the remote start-up on its object, listening for updates.
    void StartWithSwitch() {
        StartManager([](GMAdsManager& m) {
            auto fb = m.gameObject()->AddComponent<Firebase_Initializer>();
            fb->AdsRemoteString = "ads_on";
            fb->UseRealtimeFetching = true;
        }, false);
        StepFrame();
        StepSeconds(0.8);  // the dependency check, fetch, activation and the ad loads
    }
    void Update(const std::string& text) {
        WriteConfig(text);
        StepSeconds(1.1);  // the update listener polls every 0.5 s
    }
    bool ShowsAnAppOpenAd() {
        manager->Show_App_Open();
        const bool shown = overlay().showing;
        if (shown) net().CloseOverlay();
        StepSeconds(0.7);  // the next app-open ad loads
        return shown;
    }
};
}  // namespace

TEST_F(RemoteSwitch, SwitchedOffHoldsEveryAdvertBackUntilAnUpdateTurnsItOn) {
    WriteConfig(R"({"ads_on": false})");
    StartWithSwitch();
    ASSERT_TRUE(Firebase_Initializer::AdsSwitchedOff());
    manager->LoadAndShow_SmallBanner_1();
    StepSeconds(0.6);
    EXPECT_EQ(net().Banners().size(), 0u);
    EXPECT_FALSE(ShowsAnAppOpenAd());
    StepSeconds(GMAdsManager::kInterstitialGap + 0.1);
    ASSERT_TRUE(manager->interstitialGateOpen()) << "the gate still opens: pacing goes on";
    manager->Show_Interstitial();
    EXPECT_FALSE(overlay().showing);
    bool rewarded = false;
    manager->ShowBothRewarded([&] { rewarded = true; });
    EXPECT_FALSE(overlay().showing);
    EXPECT_TRUE(toast->activeSelf()) << "the player is told no video is there";
    EXPECT_TRUE(Debug::Contains("QK>> Adverts held back: switched off remotely."));

    Update(R"({"ads_on": true})");
    EXPECT_FALSE(Firebase_Initializer::AdsSwitchedOff());
    EXPECT_EQ(net().Banners().size(), 1u) << "the banner comes back";
    manager->Show_Interstitial();
    EXPECT_TRUE(overlay().showing);
    EXPECT_FALSE(rewarded);
    FinishAndClose();

    Update(R"({"ads_on": false})");
    EXPECT_EQ(net().Banners().size(), 0u);
    manager->Hide_SmallBanner_1();  // hidden by the game meanwhile: stays hidden once back on
    Update(R"({"ads_on": true})");
    EXPECT_EQ(net().Banners().size(), 0u);
}

TEST_F(RemoteSwitch, AdvertsAreOnUntilAnActivationCarriesTheSwitchAsFalse) {
    struct Case {
        const char* config;  // empty: no file, the fetch fails
        bool appOpen;
    };
    for (auto c : {Case{"", true}, Case{R"({"other": 1})", true}, Case{R"({"ads_on": true})", true},
                   Case{R"({"ads_on": "off"})", false}}) {
        std::filesystem::remove(driver().dataDir() + "/remote_config.json");
        if (*c.config) WriteConfig(c.config);
        StartWithSwitch();
        EXPECT_EQ(ShowsAnAppOpenAd(), c.appOpen) << "config '" << c.config << "'";
    }
}
