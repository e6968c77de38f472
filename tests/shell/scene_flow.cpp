// Moving between scenes: the splash, the loading overlays, the reusable loading screen and the
// home and replay buttons.
#include <vector>

#include "GameFixture.h"
#include "shell/BackBtn.h"
#include "shell/Loading.h"
#include "shell/LoadingMobileCase.h"
#include "shell/LoadingOverlay.h"
#include "shell/LoadingScreen.h"
#include "shell/Splash.h"
#include "shell/UIHandler.h"

namespace {

// Adds nothing to GameFixture and serves to group the tests. They share one pattern: trigger a
// load, check just before its due time that the old scene is still there, then check just after it
// that the new one has come.
class SceneFlow : public GameFixture {};

// ---- Splash ----

TEST_F(SceneFlow, SplashLoadsTheMainMenuAfterFourSecondsWhateverIsTouched) {
    Run({{"Splash", [] { GameObject::Create("Splash")->AddComponent<Splash>(); }},
         {"MainMenu", [] {}}});
    // Taps, drags and keys all over the screen do not hurry it.
    for (int i = 0; i < 20; ++i) {
        // The taps run along a diagonal, from (0, 0) in the first pass to (513, 912) in the last.
        Tap(glm::vec2{27.0f * float(i), 48.0f * float(i)});
        Key(i % 2 ? KeyCode::Space : KeyCode::Escape);
        // Each pass uses its own finger id and holds it down for a frame, so press and release
        // arrive in different frames.
        InputQueue::Current().FingerDown(i, {200, 300});
        Frame();
        InputQueue::Current().FingerUp(i, {200, 300});
        Frame();
    }
    // The frames already used by the loop are taken off, so the two checks fall at 3.9 s and 4.1 s
    // from the start, either side of the four seconds.
    Wait(3.9f - 121 * kFrame);  // 121 frames have passed
    EXPECT_EQ(SceneName(), "Splash");
    Wait(0.2f);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(SceneFlow, BackButtonLoadsTheNamedScene) {
    Ref<BackBtn> back;
    Run({{"A", [&] { back = GameObject::Create("Back")->AddComponent<BackBtn>(); }}, {"B", [] {}}});
    // The scene is chosen by name at the call, and the change shows after the next frame.
    back->LoadScene("B");
    Frame();
    EXPECT_EQ(SceneName(), "B");
}

// ---- Loading overlay ----

struct LoadingScene {
    Ref<Loading> loading;
    Ref<Image> frame;
    Ref<Image> bar;
    Ref<GameObject> disableCanvas;
    std::vector<SpriteRef> frames;

    // Call it from inside a scene's build. DisableCanvas is assigned last and yet is found hidden
    // after Run, so the component acts on its fields after this method, not during AddComponent.
    void Build(bool isMM) {
        // The sprites are empty; Shown tells them apart by pointer, so each must be an object of
        // its own.
        for (int i = 0; i < 3; ++i) frames.push_back(std::make_shared<Sprite>());
        disableCanvas = GameObject::Create("MenuCanvas", {}, true);
        auto overlay = GameObject::Create("Loading", {}, true);
        loading = overlay->AddComponent<Loading>();
        auto load = GameObject::Create("Load", overlay->transform(), true);
        frame = load->AddComponent<Image>();
        auto fil = GameObject::Create("Fill", overlay->transform(), true);
        bar = fil->AddComponent<Image>();
        loading->Load = load;
        loading->FilImg = fil;
        loading->loadimg = frames;
        // A position in the scene list, counted from 0: with scenes A, B and C it means C.
        loading->LoadLevel = 2;
        loading->isMM = isMM;
        loading->DisableCanvas = disableCanvas;
    }
    // Gives the index of the frame on display, or -1 when the image shows none of the three, for
    // example before the first one is set.
    int Shown() const {
        for (int i = 0; i < 3; ++i)
            if (frame->sprite == frames[size_t(i)]) return i;
        return -1;
    }
};

TEST_F(SceneFlow, LoadingFramesCycleEveryThreeTenths) {
    LoadingScene s;
    RunScene([&] { s.Build(true); });
    s.loading->loadReload();
    std::vector<int> shown{s.Shown()};
    // Seeded with the frame number of the start, so the first interval is measured as well. The
    // loop then adds an entry only when the picture differs from the last one noted.
    std::vector<long> changedAt{Time::frameCount()};
    for (int i = 0; i < 130; ++i) {  // about 2.2 s
        Frame();
        if (s.Shown() != shown.back()) {
            shown.push_back(s.Shown());
            changedAt.push_back(Time::frameCount());
        }
    }
    // About 2.2 s at 0.3 s a picture gives seven changes, which with the starting picture makes
    // eight entries.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    for (size_t i = 1; i < changedAt.size(); ++i) {
        const float seconds = float(changedAt[i] - changedAt[i - 1]) * kFrame;
        // A change can land only on a frame, so an interval may miss 0.3 s by about a frame; the
        // tolerance is one and a half.
        EXPECT_NEAR(seconds, 0.3f, 1.5f * kFrame) << "change " << i;
    }
}

TEST_F(SceneFlow, LoadingCopiesItsFillAndLoadsItsLevelAfterBarFil) {
    LoadingScene s;
    Run({{"A", [&] { s.Build(false); }}, {"B", [] {}}, {"C", [] {}}});
    EXPECT_FALSE(s.disableCanvas->activeSelf()) << "hidden when enabled outside the menu";
    // The test sets Filing by hand; the component copies it to the bar on its next frame.
    s.loading->Filing = 0.4f;
    Frame();
    EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.4f);
    s.loading->BarFil();
    // The load is due about 1.2 s after BarFil, between the checks at 1.1 s and 1.25 s.
    Wait(1.1f);
    EXPECT_EQ(SceneName(), "A");
    Wait(0.15f);
    EXPECT_EQ(SceneName(), "C");
}

TEST_F(SceneFlow, LoadingInTheMenuLeavesTheCanvasShown) {
    LoadingScene s;
    // With isMM true the same set-up must leave DisableCanvas alone, the opposite of the case
    // above.
    RunScene([&] { s.Build(true); });
    EXPECT_TRUE(s.disableCanvas->activeSelf());
}

TEST_F(SceneFlow, PhoneCaseLoadingFillsInAboutTwoSecondsThenRemovesItself) {
    Ref<LoadingMobileCase> loading;
    Ref<Image> bar;
    RunScene([&] {
        auto overlay = GameObject::Create("LoadingMobileCase", {}, true);
        loading = overlay->AddComponent<LoadingMobileCase>();
        auto fil = GameObject::Create("Fill", overlay->transform(), true);
        bar = fil->AddComponent<Image>();
        loading->FilImg = fil;
    });
    // Full in about 2 s means a rate near 0.5 a second, hence 0.5 after one second. The later
    // checks at 1.9 s and 2.1 s lie on either side of the end.
    Wait(1.0f);
    ASSERT_TRUE(loading);
    EXPECT_NEAR(loading->Filing, 0.5f, 0.03f);
    // The bar may trail Filing by a step, which is about 0.008 at this rate and so fits within
    // 0.01.
    EXPECT_NEAR(bar->fillAmount, loading->Filing, 0.01f);
    Wait(0.9f);
    EXPECT_TRUE(loading);
    Wait(0.2f);
    // A Ref to a destroyed component tests false, so no separate lookup is needed.
    EXPECT_FALSE(loading) << "the overlay removes its own object when full";
}

// ---- LoadingScreen ----

class LoadingScreenTest : public GameFixture {
protected:
    // The manager and the visible root are separate objects, and the root starts hidden.
    // ShowLoadingScreen must therefore switch it on itself.
    void SetUp() override {
        GameFixture::SetUp();
        RunScene([&] {
            auto go = GameObject::Create("LoadingScreenManager");
            screen = go->AddComponent<LoadingScreen>();
            auto visible = GameObject::Create("LoadingObject", {}, true);
            auto bar = GameObject::Create("Bar", visible->transform(), true)->AddComponent<Image>();
            visible->SetActive(false);
            screen->LoadingObject = visible;
            screen->progressbar = bar;
        });
    }
    Ref<LoadingScreen> screen;
};

TEST_F(LoadingScreenTest, UpdatesRiseStrictlyAndCompletionRunsOncePerShow) {
    // The second round uses the same component, so a fill or callback left over from the first
    // would show up here.
    for (int run = 1; run <= 2; ++run) {
        // The callbacks capture these locals by reference, and the locals end with the round. That
        // is why the round closes by checking that both callbacks have been dropped.
        std::vector<float> updates;
        int completions = 0;
        bool shownAtCompletion = false;
        screen->ShowLoadingScreen(0.5f)
            .OnUpdate([&](float f) { updates.push_back(f); })
            .OnComplete([&] {
                ++completions;
                shownAtCompletion = screen->LoadingObject->activeSelf();
            });
        EXPECT_TRUE(screen->LoadingObject->activeSelf());
        Wait(2.5f);

        // At 0.5 a second the bar needs about 2 s, or some 120 steps; 100 leaves room for the
        // first step and for rounding.
        ASSERT_GE(updates.size(), 100u) << "run " << run;
        for (size_t i = 1; i < updates.size(); ++i) ASSERT_GT(updates[i], updates[i - 1]) << "step " << i;
        // Every value but the last is below 1, so the run stops at the first step that reaches it.
        for (size_t i = 0; i + 1 < updates.size(); ++i) ASSERT_LT(updates[i], 1.0f);
        EXPECT_GE(updates.back(), 1.0f);
        // The last value is not clamped. A run standing just under 1 adds a whole step of 0.5 *
        // kFrame, and the small extra term covers float rounding.
        EXPECT_LT(updates.back(), 1.0f + 0.5f * kFrame + 1e-5f) << "over 1 by less than one step";
        EXPECT_EQ(completions, 1) << "run " << run;
        EXPECT_TRUE(shownAtCompletion) << "callbacks run before the screen hides";
        EXPECT_FALSE(screen->LoadingObject->activeSelf());
        EXPECT_FALSE(screen->OnCompleteCallback);
        EXPECT_FALSE(screen->OnUpdateProgressbar);
    }
}

TEST_F(LoadingScreenTest, TheFirstStepRunsBeforeTheCallbacksAreSet) {
    std::vector<float> updates;
    screen->ShowLoadingScreen(0.5f).OnUpdate([&](float f) { updates.push_back(f); });
    // Read before any frame has run, so it holds what ShowLoadingScreen did itself. The callbacks
    // are attached to its return value and so miss that step.
    const float afterFirstStep = screen->fill;
    Frame();
    ASSERT_FALSE(updates.empty());
    EXPECT_GT(updates.front(), afterFirstStep) << "the first value seen is the second step's";
}

TEST_F(LoadingScreenTest, ShowingAgainMidRunStillCompletesOnce) {
    int completions = 0;
    screen->ShowLoadingScreen(0.5f).OnComplete([&] { ++completions; });
    Wait(1.0f);
    // Starts again about halfway through the first run. Both callbacks raise the same counter, so
    // a first run that carried on beside the second would make it 2.
    screen->ShowLoadingScreen(0.5f).OnComplete([&] { ++completions; });
    Wait(3.0f);
    EXPECT_EQ(completions, 1);
}

// A level selection may chain loading screens: a show started from the completion callback is a
// run of its own, with its callbacks, its screen and its one completion, whether the screen's root
// is a separate object or the loading screen's own object.
TEST_F(LoadingScreenTest, AShowStartedFromTheCompletionCallbackRunsToItsOwnCompletion) {
    for (bool ownObject : {false, true}) {
        SCOPED_TRACE(ownObject ? "the root is the screen's own object" : "the root is a separate object");
        // With the root on the component's own object, hiding the root also deactivates the
        // component, the harder case for a run that has just been started.
        if (ownObject) screen->LoadingObject = screen->gameObject();
        int first = 0, second = 0, secondUpdates = 0;
        screen->ShowLoadingScreen(0.5f).OnComplete([&] {
            ++first;
            // The new show begins while the first run is still finishing. The clearing of
            // callbacks and the hiding that end a run must not touch what this call has just set.
            screen->ShowLoadingScreen(0.5f).OnUpdate([&](float) { ++secondUpdates; }).OnComplete([&] { ++second; });
        });
        // The first run ends at about 2 s, so at 2.2 s the second is a short way in; the next
        // wait, to 4.4 s, takes it past its own end at about 4 s.
        Wait(2.2f);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
        EXPECT_TRUE(screen->LoadingObject->activeSelf()) << "the second run shows the screen";
        EXPECT_TRUE(screen->OnCompleteCallback) << "the second run keeps its callback";
        Wait(2.2f);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 1);
        EXPECT_GT(secondUpdates, 100);
        EXPECT_FALSE(screen->LoadingObject->activeSelf());
        // Waits as long as a third run would take, to show that none follows.
        Wait(2.2f);
        EXPECT_EQ(second, 1) << "once per show";
    }
}

// ---- Home and replay ----

TEST_F(SceneFlow, HomeShowsTheLoadingCanvasAndGoesToSelectionThreeSecondsLater) {
    Ref<UIHandler> ui;
    int copies = 0;
    Run({{"Mode", [&] {
              ui = GameObject::Create("UIHandler")->AddComponent<UIHandler>();
              // The canvas template is a function that takes a parent and returns the new object,
              // so the test can count how often a copy is made.
              ui->can = [&](Ref<Transform> parent) {
                  ++copies;
                  return GameObject::Create("LoadingCanvas", parent, true);
              };
          }},
         {"Selection", [] {}}});
    ui->HomeButton();
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(GameObject::Find("LoadingCanvas"));
    // The checks at 2.9 s and 3.1 s enclose the three-second delay.
    Wait(2.9f);
    EXPECT_EQ(SceneName(), "Mode");
    Wait(0.2f);
    EXPECT_EQ(SceneName(), "Selection");
}

TEST_F(SceneFlow, ReplayReloadsTheActiveSceneByPosition) {
    Ref<UIHandler> ui;
    int builds = 0;
    // The final argument starts the game at position 1. If the reload went to the first scene
    // instead of the active one, the test would end in Menu.
    Run({{"Menu", [] {}},
         {"Mode", [&] {
              ++builds;
              ui = GameObject::Create("UIHandler")->AddComponent<UIHandler>();
          }}},
        1);
    ui->ReloadButton();  // no canvas template: the reload still happens
    Wait(3.1f);
    EXPECT_EQ(SceneName(), "Mode");
    // One build from the start and one from the reload; the name alone could not tell a reload
    // from staying put.
    EXPECT_EQ(builds, 2);
}

}  // namespace

namespace {

class LoadingOverlayTest : public GameFixture {};

TEST_F(LoadingOverlayTest, TheOverlayAnimatesItsFramesFillsItsBarAndLoadsItsLevel) {
    Run({{"A", [] {}}, {"B", [] {}}, {"C", [] {}}});
    // The 2 is the position of scene C, and 1.0f is the time in seconds the bar takes to fill.
    auto loading = LoadingOverlay::Make({}, 2, 1.0f);
    auto frame = loading->Load->GetComponent<Image>();
    auto first = frame->sprite;
    Wait(0.5f);
    EXPECT_NEAR(loading->Filing, 0.5f, 0.05f);
    EXPECT_NE(frame->sprite, first) << "the frames turn";
    EXPECT_NEAR(loading->FilImg->GetComponent<Image>()->fillAmount, loading->Filing, 0.02f);
    // Now 2.1 s in, just short of the load at about 2.2 s; the last wait goes to 2.8 s.
    Wait(1.6f);  // full at 1 s, loaded 1.2 s later
    EXPECT_EQ(SceneName(), "A");
    Wait(0.7f);
    EXPECT_EQ(SceneName(), "C");
}

TEST_F(LoadingOverlayTest, AsATemplateItOnlyShows) {
    Ref<UIHandler> ui;
    Run({{"Mode", [&] {
              ui = GameObject::Create("UIHandler")->AddComponent<UIHandler>();
              // Template() yields a function of the kind UIHandler calls for its canvas, so no
              // overlay exists until HomeButton asks for one.
              ui->can = LoadingOverlay::Template();
          }},
         {"Selection", [] {}}});
    ui->HomeButton();
    EXPECT_TRUE(GameObject::Find("LoadingCanvas"));
    // The scene must still be Mode at 2.5 s: the overlay may not load anything itself, and the
    // change to Selection at about 3 s belongs to UIHandler.
    Wait(2.5f);
    EXPECT_EQ(SceneName(), "Mode");
    Wait(0.6f);
    EXPECT_EQ(SceneName(), "Selection");
}

}  // namespace
