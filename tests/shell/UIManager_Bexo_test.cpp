// The mini-game hub: dialog positions through the opening and closing animation, the delayed
// scene loads behind a click, and the hand-back to the pop-it boards.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/render/UI.h"
#include "platform/services/Debug.h"
#include "popit2d/Antistress/Popit2DManager.h"
#include "popit2d/Popit2DManagerAntistress.h"
#include "prefs_audio/SoundManager.h"
#include "shell/UIManager_Bexo.h"

namespace {

// Builds a small hub scene in code. The members point into the scene loaded last, because Make
// assigns them anew on every load of "Hub".
class HubTest : public EngineFixture {
protected:
    HubTest() {
        Debug::SetQuiet(true);
    }
    void BuildHub(bool isMiniGame, bool withSound = true) {
        // The flags are captured by value because the builder runs again on a reload, long after
        // BuildHub has returned. "Other" and "Popit" are empty and serve only as targets to load.
        driver().SetBuildList({{"Hub", [=, this] { Make(isMiniGame, withSound); }}, {"Other", [] {}}, {"Popit", [] {}}});
        driver().LoadScene(0);
        StepFrame();
    }
    void Make(bool isMiniGame, bool withSound) {
        // Without this object there is no SoundManager in the scene, which lets a test check that
        // a click's scene load works without one.
        if (withSound) {
            auto s = GameObject::Create("SoundManager");
            s->AddComponent<AudioSource>();
            auto sounds = s->AddComponent<SoundManager>();
            sounds->uiClips.push_back({"Click", std::make_shared<AudioClip>("Click", 8000, 1, std::vector<float>(80))});
        }
        auto canvas = GameObject::Create("Canvas", {}, true);
        canvas->AddComponent<Canvas>();
        dialog = GameObject::Create("Dialog", canvas->transform(), true);
        backdrop = dialog->AddComponent<Image>();
        // The backdrop starts clear and the panel 1260 to the right, the state from which an
        // opening animates.
        backdrop->color.a = 0.0f;
        panel = GameObject::Create("Panel", dialog->transform(), true)->transform();
        panel->SetLocalPosition({1260, 0, 0});
        dialog->SetActive(false);
        hub = GameObject::Create("UIManager_Bexo")->AddComponent<UIManager_Bexo>();
        hub->isMiniGame = isMiniGame;
        // The overlay starts hidden, so finding it active later shows that the hub turned it on.
        overlay = GameObject::Create("Loading");
        overlay->SetActive(false);
        hub->loadingScreenPrefab = overlay;
    }
    // Counts over everything played since the list was last cleared, not just since the last call.
    int Clicks() {
        int n = 0;
        for (auto& p : engine().Service<AudioService>().played()) n += p.clip == "Click";
        return n;
    }
    float X() const { return panel->localPosition().x; }

    // A Ref tests false once its object is destroyed, which the reload test relies on.
    Ref<GameObject> dialog, overlay;
    Ref<Image> backdrop;
    Ref<Transform> panel;
    Ref<UIManager_Bexo> hub;
};

TEST_F(HubTest, OpeningFadesTheBackdropThenSlidesThePanelIn) {
    BuildHub(true);
    hub->OpenDialogeAnimation(dialog);
    EXPECT_TRUE(dialog->activeSelf());
    // A negative alpha or x means the value is in motion at that time, so it is checked only for
    // having left its start.
    struct Step { double at; float alpha; float x; };
    // Times are from the call; the fade takes 0.5 s and the slide 0.3 s after it.
    double now = 0.0;
    // At 0.25 s the fade is under way and the panel has not moved. At 0.52 s the fade is done and
    // the slide has just begun. At 0.84 s both are over, 0.04 s after their 0.8 s total.
    for (const Step& s : {Step{0.25, -1, 1260}, Step{0.52, 0.9f, -1}, Step{0.84, 0.9f, 0}}) {
        // StepSeconds takes a duration, so the times from the call are turned into differences:
        // 0.25, 0.27 and 0.32 s.
        StepSeconds(s.at - now);
        now = s.at;
        if (s.alpha >= 0) EXPECT_NEAR(backdrop->color.a, s.alpha, 1e-4) << "at " << s.at;
        else EXPECT_GT(backdrop->color.a, 0.0f);
        if (s.x >= 0) EXPECT_NEAR(X(), s.x, 1e-3) << "at " << s.at;
        else EXPECT_LT(X(), 1260.0f);
    }
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(HubTest, ClosingSlidesOutLeftThenClearsAndRestsThePanelAtTheRight) {
    BuildHub(true);
    dialog->SetActive(true);
    backdrop->color.a = 0.9f;
    panel->SetLocalPosition({300, 40, 0});  // moved elsewhere: still ends at (1260, 0, 0)
    hub->CloseDialogeAnim(dialog);
    EXPECT_EQ(Clicks(), 1);
    // Just after the slide out, the panel is at the far left while the dialog is still active,
    // because the backdrop has yet to fade.
    StepSeconds(0.32);
    EXPECT_NEAR(X(), -1260.0f, 1e-3);
    EXPECT_GT(backdrop->color.a, 0.5f) << "the fade has only just begun";
    EXPECT_TRUE(dialog->activeSelf());
    // This brings the total to 0.82 s. By then the dialog is hidden and the panel is back at the
    // right, ready for the next opening.
    StepSeconds(0.5);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_NEAR(backdrop->color.a, 0.0f, 1e-4);
    EXPECT_EQ(panel->localPosition(), glm::vec3(1260, 0, 0));
}

TEST_F(HubTest, OpeningAPanelAlreadyInPlaceOnlyFadesTheBackdrop) {
    BuildHub(true);
    panel->SetLocalPosition({0, 0, 0});
    hub->OpenDialogeAnimation(dialog);
    // The position is checked after every frame, since a panel that jumped away and slid back
    // would pass a check made only at the end.
    for (int i = 0; i < 60; ++i) {
        StepFrame();
        EXPECT_EQ(X(), 0.0f);
    }
    EXPECT_NEAR(backdrop->color.a, 0.9f, 1e-4);
}

TEST_F(HubTest, TheManagerCloseRunsItsCallbackAfterTheDialogIsPutAway) {
    BuildHub(true);
    dialog->SetActive(true);
    bool called = false, hiddenAtCall = false;
    // The state is recorded inside the callback. Checked afterwards, it could not show whether the
    // dialog was hidden before or after the call.
    DialogAnimation::Close(dialog, [&] {
        called = true;
        hiddenAtCall = !dialog->activeSelf() && panel->localPosition().x == 1260.0f;
    });
    StepSeconds(0.85);
    EXPECT_TRUE(called);
    EXPECT_TRUE(hiddenAtCall);
    EXPECT_EQ(Clicks(), 0) << "the manager's close plays no click";
}

TEST_F(HubTest, ClosingADialogThatIsNotOpenFinishesAtOnce) {
    BuildHub(true);
    panel->SetLocalPosition({300, 40, 0});
    bool called = false;
    // Make left the dialog inactive. No time is stepped before the checks, so the callback has to
    // run within Close itself.
    DialogAnimation::Close(dialog, [&] { called = true; });
    EXPECT_TRUE(called) << "nothing to animate, so the board behind is not kept waiting";
    EXPECT_FALSE(dialog->activeSelf());
    // The panel is put back at its resting place even though nothing was animated.
    EXPECT_EQ(panel->localPosition(), glm::vec3(1260, 0, 0));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(HubTest, SceneLoadsWaitOneSecondOutsideAMiniGameAndNeverInsideOne) {
    struct Case { bool miniGame; bool sound; };
    // The middle case has no SoundManager: no click is counted, yet the scene must still load.
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}}) {
        BuildHub(c.miniGame, c.sound);
        hub->SelectedSceneLoad("Other");
        EXPECT_EQ(Clicks(), c.sound ? 1 : 0);
        EXPECT_EQ(overlay->activeSelf(), c.miniGame);
        // The two steps end at 0.95 s and 1.05 s, on either side of the one-second delay. In a
        // mini-game the hub is still the active scene after both.
        StepSeconds(0.95);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Hub");
        StepSeconds(0.1);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.miniGame ? "Hub" : "Other");
        // The list of played clips outlives the scene change, so without this the next case would
        // count this one's click as well.
        engine().Service<AudioService>().ClearPlayed();
    }
}

TEST_F(HubTest, ReloadBringsTheSameSceneBackOneSecondLater) {
    BuildHub(false);
    // A copy is needed because the reload makes Make point hub at the new object.
    auto first = hub;
    hub->ReloadCurrentScene();
    StepSeconds(0.95);
    EXPECT_TRUE(first);
    StepSeconds(0.1);
    // The scene name is "Hub" before and after, so only the dead reference proves that a reload
    // took place.
    EXPECT_FALSE(first) << "the old scene's hub is gone";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Hub");
}

TEST_F(HubTest, NextBoardSetsTheHandBackFlagsAndShowsTheOverlay) {
    BuildHub(true);
    hub->LoadNextLevelPopitForPlay();
    EXPECT_TRUE(UIManager_Bexo::IsFromMiniGamecomplete);
    // These are two separate flags on two different classes, and both have to be set.
    EXPECT_TRUE(Antistress::Popit2DManager::DisableMM);
    EXPECT_TRUE(Popit2DManagerAntistress::DisableMM);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(HubTest, TheFirstLiveHubStaysTheInstanceUntilItsSceneGoes) {
    BuildHub(true);
    auto first = hub;
    // A second hub in the same scene must not take over INSTANCE.
    GameObject::Create("Second")->AddComponent<UIManager_Bexo>();
    EXPECT_EQ(UIManager_Bexo::INSTANCE, first);
    // The reload destroys the first hub and Make builds another, so INSTANCE must now equal the
    // newly assigned hub.
    driver().LoadScene(0);
    StepFrame();
    EXPECT_EQ(UIManager_Bexo::INSTANCE, hub);
    // One method both opens and closes. The dialog changes at once, so no time is stepped between
    // the checks.
    hub->MenuDilageOpenclosed(dialog);
    EXPECT_TRUE(dialog->activeSelf());
    hub->MenuDilageOpenclosed(dialog);
    EXPECT_FALSE(dialog->activeSelf());
}

}  // namespace
