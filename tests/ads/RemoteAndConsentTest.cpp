// Firebase_Initializer (readiness, fetch, the remote switch, real-time updates) and
// GDPRConsentMessage (the form shown again while consent stays required).
#include <gtest/gtest.h>

#include <fstream>

#include "AdsTestScene.h"
#include "ads/GDPRConsentMessage.h"
#include "platform/consent/Consent.h"
#include "platform/remote/RemoteConfig.h"

namespace {
// Runs the remote start-up component and the consent component, each on an object of its own, and
// reads the outcome from class-wide flags, the consent service and the log. The remote tests steer
// it through a config file: text written before Start feeds the first fetch, and text written
// later reaches only the update listener. The consent tests steer it through settings, which must
// be set before the scene is made. Nothing happens until frames are stepped.
class RemoteStart : public AdsGame {
   protected:
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the next step.
    void WriteConfig(const std::string& text) {
        std::ofstream(driver().dataDir() + "/remote_config.json", std::ios::trunc) << text;
    }
    // The fields are set while the scene is being built, before the frame that runs the
    // component's own start and reads them.
    Ref<Firebase_Initializer> Start(const std::string& remoteName, bool realtime) {
        Ref<Firebase_Initializer> fb;
        LoadTestScene([&] {
            fb = GameObject::Create("Firebase")->AddComponent<Firebase_Initializer>();
            fb->AdsRemoteString = remoteName;
            fb->UseRealtimeFetching = realtime;
        });
        StepFrame();  // Start runs
        StepFrames(FirebaseApp::kDependencyCheckFrames + 2);  // the check, then fetch and activation
        return fb;
    }
};
}  // namespace

TEST_F(RemoteStart, FetchActivatesTheRemoteSwitch) {
    WriteConfig(R"({"ads_on": true})");
    Start("ads_on", false);
    EXPECT_TRUE(Firebase_Initializer::IsFirebaseReady);
    EXPECT_TRUE(Firebase_Initializer::isAdsOn);
    EXPECT_TRUE(Debug::Contains("Fetching data..."));
    EXPECT_TRUE(Debug::Contains("Remote data loaded and ready for use. Last fetch time "));
}

TEST_F(RemoteStart, FailedFetchLogsTheThreePartLineAndActivatesNothing) {
    // No config file has been written, so the fetch has nothing to read and fails.
    Start("ads_on", false);
    // Readiness comes from the dependency check alone; a failed fetch does not take it back.
    EXPECT_TRUE(Firebase_Initializer::IsFirebaseReady);
    EXPECT_EQ(Debug::Count("FetchComplete was unsuccessful\nLastFetchStatus: Failure", LogLevel::Error), 1u);
    EXPECT_FALSE(Firebase_Initializer::isAdsOn);
    EXPECT_FALSE(Debug::Contains("Remote data loaded"));
}

TEST_F(RemoteStart, NoRemoteNameStillMakesTheServiceReady) {
    // A file that would switch adverts on is present, so the flag staying false shows that no
    // fetch took place.
    WriteConfig(R"({"ads_on": true})");
    Start("", false);
    EXPECT_TRUE(Firebase_Initializer::IsFirebaseReady);
    EXPECT_TRUE(Debug::Contains("Ads aren't set on remote config"));
    EXPECT_FALSE(Debug::Contains("Fetching data..."));
    EXPECT_FALSE(Firebase_Initializer::isAdsOn);
}

TEST_F(RemoteStart, MissingDependenciesKeepTheServiceDownButTheListenerIsAdded) {
    Settings("remote.dependencies = UnavilableMissing\n");
    // The dependency status is read when the service is made: make it after the settings.
    Start("ads_on", true);
    EXPECT_FALSE(Firebase_Initializer::IsFirebaseReady);
    EXPECT_EQ(Debug::Count("Could not resolve all Firebase dependencies: UnavilableMissing", LogLevel::Error),
              1u);
    EXPECT_FALSE(Debug::Contains("Fetching data..."));
    // Written only now, so the listener is what notices it: updates are reported even though the
    // service never became ready.
    WriteConfig(R"({"ads_on": true})");
    StepSeconds(1.1);
    EXPECT_TRUE(Debug::Contains("Updated keys: ads_on"));
}

TEST_F(RemoteStart, RealtimeUpdatesLogTheKeysAndSetTheSwitch) {
    WriteConfig(R"({"ads_on": false})");
    auto fb = Start("ads_on", true);
    EXPECT_FALSE(Firebase_Initializer::isAdsOn);
    WriteConfig(R"({"ads_on": true, "k1": 1, "k2": 2})");
    StepSeconds(1.1);
    // All three keys are listed: ads_on changed its value, while k1 and k2 are new.
    EXPECT_TRUE(Debug::Contains("Updated keys: ads_on, k1, k2"));
    EXPECT_TRUE(Firebase_Initializer::isAdsOn);
    WriteConfig("{not json");
    StepSeconds(1.1);
    EXPECT_TRUE(Debug::Contains("Error occurred while listening: ConfigUpdateMessageInvalid"));

    // Destroying the component removes its listener.
    Destroy(fb->gameObject());
    StepFrame();
    // Removes the earlier update lines, which would otherwise match the check below.
    Debug::Clear();
    // The last valid value was true, so a listener still attached would have a change to report.
    WriteConfig(R"({"ads_on": false})");
    StepSeconds(1.1);
    EXPECT_FALSE(Debug::Contains("Updated keys"));
}

namespace {
class ConsentStart : public AdsGame {
   protected:
    // The settings go in first because the consent request is made as the component starts. The
    // half second covers the update, the form load and, where consent is required, the first
    // showing.
    Ref<GDPRConsentMessage> Start(const std::string& settings) {
        Settings(settings);
        Ref<GDPRConsentMessage> c;
        LoadTestScene([&] { c = GameObject::Create("Consent")->AddComponent<GDPRConsentMessage>(); });
        StepSeconds(0.5);
        return c;
    }
};
}  // namespace

TEST_F(ConsentStart, FormShowsAgainWhileConsentStaysRequired) {
    auto consent = Start("consent.required = true\n");
    auto& svc = ConsentService::Current();
    ASSERT_TRUE(svc.lastRequest());
    EXPECT_FALSE(svc.lastRequest()->TagForUnderAgeOfConsent);
    EXPECT_EQ(svc.lastRequest()->ConsentDebugSettings.DebugGeography, DebugGeography::EEA);
    EXPECT_EQ(svc.lastRequest()->ConsentDebugSettings.TestDeviceHashedIds, (std::vector<std::string>{""}));
    ASSERT_TRUE(svc.dialog().showing);
    EXPECT_TRUE(consent->consentForm());
    svc.Dismiss();  // closed without a choice: still required
    StepSeconds(0.5);
    EXPECT_TRUE(svc.dialog().showing);
    // One showing at the start and one after the dismissal. The count stays at 2 after the choice,
    // so the loop ends once consent is obtained.
    EXPECT_EQ(svc.formsShown(), 2);
    svc.Choose(true);
    StepSeconds(0.5);
    EXPECT_FALSE(svc.dialog().showing);
    EXPECT_EQ(svc.formsShown(), 2);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
}

TEST_F(ConsentStart, NotRequiredLoadsButDoesNotShow) {
    auto consent = Start("consent.required = false\n");
    // The form is loaded even when not required; only the showing depends on the status.
    EXPECT_TRUE(consent->consentForm());
    EXPECT_FALSE(ConsentService::Current().dialog().showing);
    EXPECT_EQ(ConsentService::Current().formsShown(), 0);
}

TEST_F(ConsentStart, AnUpdateErrorEndsTheFlowWithItsLines) {
    // Consent is required here as well, so the missing dialog is due to the update error.
    Start("consent.error = Invalid app id\nconsent.required = true\n");
    EXPECT_TRUE(Debug::Contains("FormError Invalid app id 1"));
    EXPECT_FALSE(ConsentService::Current().dialog().showing);
}
