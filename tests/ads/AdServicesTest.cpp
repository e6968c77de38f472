// The long-lived ad services that the splash makes: one object, every service on it, kept
// across scene loads, and not made twice.
#include <gtest/gtest.h>

#include "AdsTestScene.h"
#include "ads/AdServices.h"
#include "ads/GDPRConsentMessage.h"

TEST_F(AdsGame, AdServicesAreMadeOnceAndSurviveSceneLoads) {
    driver().SetBuildList({
        SceneEntry{"Splash", [] { AdServices::MakeAdServices(); }},
        SceneEntry{"Menu", [] { AdServices::MakeAdServices(); }},
    });
    driver().LoadScene(0);
    StepSeconds(1.0);
    auto ads = GMAdsManager::Instance();
    ASSERT_TRUE(ads);
    auto go = ads->gameObject();
    EXPECT_EQ(go->name(), AdServices::kObjectName);
    EXPECT_TRUE(go->GetComponent<CustomTimer>());
    EXPECT_TRUE(go->GetComponent<AppOpenAdManager>());
    EXPECT_TRUE(go->GetComponent<GDPRConsentMessage>());
    auto fb = go->GetComponent<Firebase_Initializer>();
    ASSERT_TRUE(fb);
    EXPECT_EQ(fb->AdsRemoteString, AdServices::kRemoteAdSwitch);
    EXPECT_TRUE(ads->LoadingPanel);
    EXPECT_FALSE(ads->LoadingPanel->activeSelf());
    EXPECT_TRUE(ads->RewardedNotAvailableToast);
    EXPECT_TRUE(ads->initialized());
    EXPECT_TRUE(ads->rewarded());

    SceneManager::LoadScene("Menu");
    StepFrames(2);
    EXPECT_EQ(GMAdsManager::Instance(), ads);
    EXPECT_EQ(FindObjectsOfType<GMAdsManager>().size(), 1u);

    // The not-available notice hides itself again.
    ads->RewardedNotAvailableToast->SetActive(true);
    StepSeconds(2.1);
    EXPECT_FALSE(ads->RewardedNotAvailableToast->activeSelf());
}
