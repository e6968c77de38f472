// The privacy screen on a first start, on a returning start, when rejected, and the link;
// the privacy buttons of other screens.
#include "platform/services/Preferences.h"
#include "GameFixture.h"
#include "shell/OpenConsent.h"
#include "shell/PrivacyPolicy.h"
#include "shell/ShellScenes.h"

namespace {

// Builds the real privacy screen, followed by an empty scene that stands for whatever comes after
// it. Stored preferences survive StartEngine, which is how a test plays a second start.
class Privacy : public GameFixture {
protected:
    void StartGame() { Run({{"Privacy", ShellScenes::BuildPrivacy}, {"Next", [] {}}}); }
    // Yields a null Ref when no panel can be found, so the tests use the result as a yes or no.
    static Ref<GameObject> Panel() { return GameObject::Find("PrivacyPanel"); }
};

TEST_F(Privacy, FirstStartAsksAndAcceptingGoesOnAtOnceAndIsRemembered) {
    StartGame();
    ASSERT_TRUE(Panel());
    EXPECT_TRUE(Panel()->GetComponent<Image>()->sprite);
    // Longer than the 1 s a returning start waits, so a screen that went on by itself would have
    // left by now.
    Wait(2.0f);
    EXPECT_EQ(SceneName(), "Privacy") << "waits for an answer";
    Tap(GameObject::Find("AcceptButton"));
    EXPECT_EQ(SceneName(), "Next");
    EXPECT_EQ(Preferences::GetInt("privacyAccepted"), 1);

    // The next start shows only the centred logo, for 1 s.
    StartEngine();
    StartGame();
    EXPECT_FALSE(Panel()) << "the panel is hidden";
    auto policy = GameObject::Find("PrivacyPolicy")->GetComponent<PrivacyPolicy>();
    ASSERT_TRUE(policy && policy->parentObj);
    EXPECT_FALSE(policy->parentObj->GetComponent<Image>()->sprite) << "nor is its picture made";
    auto logo = RefCast<RectTransform>(GameObject::Find("Logo")->transform());
    EXPECT_EQ(logo->anchoredPosition(), glm::vec2(0.0f, 0.0f));
    // The two waits bracket the 1 s delay: still here at 0.9 s, gone at 1.1 s.
    Wait(0.9f);
    EXPECT_EQ(SceneName(), "Privacy");
    Wait(0.2f);
    EXPECT_EQ(SceneName(), "Next");
}

TEST_F(Privacy, AnyStoredValueAboveZeroCountsAsAccepted) {
    // 2 and 1 skip the panel, 0 and -1 bring it up. The value is stored between StartEngine and
    // StartGame, because the screen decides when it is built.
    for (int stored : {2, 1, 0, -1}) {
        SCOPED_TRACE(stored);
        StartEngine();
        Preferences::SetInt("privacyAccepted", stored);
        StartGame();
        EXPECT_EQ(bool(Panel()), stored <= 0);
    }
}

TEST_F(Privacy, RejectingEndsTheGameAndTheNextStartAsksAgain) {
    StartGame();
    Tap(GameObject::Find("RejectButton"));
    EXPECT_TRUE(Quit());
    // Asks for the key itself, since reading a 0 would not tell a stored refusal from no answer at
    // all.
    EXPECT_FALSE(Preferences::HasKey("privacyAccepted"));
    StartEngine();
    StartGame();
    EXPECT_TRUE(Panel());
}

TEST_F(Privacy, TheLinkOpensThePolicyAndLeavesThePanelUp) {
    StartGame();
    Tap(GameObject::Find("PrivacyLink"));
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{KELVARO_PRIVACY_URL}));
    EXPECT_TRUE(Panel());
    EXPECT_EQ(SceneName(), "Privacy");
    Tap(GameObject::Find("AcceptButton"));  // still answerable on return
    EXPECT_EQ(SceneName(), "Next");
}

TEST_F(Privacy, TheScreenStartsTimeAgain) {
    // Time may still be stopped when the screen opens, for instance after OpenConsent::StopGame.
    Time::SetTimeScale(0.0f);
    StartGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Privacy, OpenConsentStopsAndResumesGameTimeAndOpensThePolicy) {
    Ref<OpenConsent> consent;
    // The component needs no fields set; its three methods are called directly, as buttons would
    // call them.
    RunScene([&] { consent = GameObject::Create("Consent")->AddComponent<OpenConsent>(); });
    consent->StopGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    consent->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    consent->OpenPrivacyPolicyLink();
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{KELVARO_PRIVACY_URL}));
}

}  // namespace
