// The main menu's components: the app-open request once per process, the banner on every visit,
// the mode choice's interstitial request, event and load, and the click sound.
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "ads/AdServices.h"
#include "ads/Firebase_Initializer.h"
#include "ads/GMAdsManager.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/remote/RemoteConfig.h"
#include "prefs_audio/SoundManager.h"
#include "GameFixture.h"
#include "shell/MainMenuSetting.h"
#include "shell/ModeSelection.h"
#include "shell/ModeSelectionSetting.h"
#include "kit/ArtKit.h"
#include "kit/SceneNames.h"
#include "kit/SceneRegistry.h"
#include "shell/ShellScenes.h"
#include "platform/services/Preferences.h"

namespace {

// Drives the menu on a running engine over three small scenes: Boot, which may start the ad
// services, Menu, which holds the components under test, and Bubble, an empty target for a mode
// choice. The refs at the bottom are filled by the Menu scene's build, so they are null until
// GoTo("Menu") has run. Ad settings, where a test wants them, go in before StartGame.
class MainMenu : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
    }
    // A restart with an ads settings file in the data folder.
    void UseAdsSettings(const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file. The text is therefore on disk before StartEngine starts the engine again.
        std::ofstream(dataDir_ / "ads.cfg") << text;
        StartEngine();
    }
    void Online() { Application::ForceReachability(NetworkReachability::ReachableViaLocalAreaNetwork); }

    // Boot (the ad services, when wanted), the menu, and a mode scene.
    void StartGame(bool withAds) {
        // Reachability is forced before Run, so Boot already sees a network when it makes the ad
        // services.
        Online();
        Run({{"Boot", [withAds] {
                  if (withAds) AdServices::MakeAdServices();
              }},
             {"Menu", [this] {
                  // Each build of Menu assigns these refs again, so after a second visit they
                  // point to the new components and not to those of the first visit.
                  menuObject = GameObject::Create("Menu");
                  menu = menuObject->AddComponent<MainMenuSetting>();
                  modes = menuObject->AddComponent<ModeSelection>();
                  settingLoader = menuObject->AddComponent<ModeSelectionSetting>();
                  auto sounds = GameObject::Create("SoundManager");
                  sounds->AddComponent<AudioSource>();
                  sounds->AddComponent<SoundManager>()->uiClips = {{"Click", MakeClip("Click")}};
              }},
             {"Bubble", [] {}}});
    }
    // Loads a scene and runs its first frame.
    void GoTo(const std::string& scene) {
        // The switch happens on the next frame, not inside this call. The first Frame() changes
        // the scene and the second gives its components a frame to run. A failed ASSERT leaves
        // this helper only; the calling test carries on.
        SceneManager::LoadScene(scene);
        Frame();
        ASSERT_EQ(SceneName(), scene);
        Frame();
    }
    // The remote service's dependency check runs on a worker thread.
    bool RemoteReady() {
        Frames(FirebaseApp::kDependencyCheckFrames);  // the check's result reaches the main thread
        return Firebase_Initializer::IsFirebaseReady.get();
    }
    static const AdOverlayState& Overlay() { return HouseAdNetwork::Current().overlay(); }
    static int Events(const std::string& name) {
        int n = 0;
        // Each log entry adds 0 or 1, and the match is on part of the text. An event whose longer
        // name contains the wanted one would be counted too.
        for (const auto& e : FirebaseAnalytics::LoggedEvents()) n += e.find(name) != std::string::npos;
        return n;
    }
    void CloseAd() {
        // CloseOverlay is both the action and the condition: it is tried once a frame until it
        // reports success, for up to 30 s of game time. The half second afterwards lets the close
        // take effect before the test looks at the ad state.
        ASSERT_TRUE(StepUntil([] { return HouseAdNetwork::Current().CloseOverlay(); }, 30.0f));
        Wait(0.5f);
    }
    // Checks before stepping, so a condition that already holds costs no frame.
    bool StepUntil(const std::function<bool()>& cond, float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (cond()) return true;
            Frame();
        }
        // One more check after the last frame catches a condition that this frame made true. It
        // also means that zero seconds still tests the condition once.
        return cond();
    }

    Ref<GameObject> menuObject;
    Ref<MainMenuSetting> menu;
    Ref<ModeSelection> modes;
    Ref<ModeSelectionSetting> settingLoader;
};

TEST_F(MainMenu, AppOpenIsRequestedOncePerProcessAndTheBannerOnEveryEnable) {
    UseAdsSettings("banner.fill = fail\n");  // a failing banner shows each request in the log
    StartGame(true);
    Wait(2.0f);  // the ads start up and the app-open ad loads
    ASSERT_TRUE(GMAdsManager::Instance());
    // Taken before the menu is entered, so the true value found after GoTo("Menu") must come from
    // the menu's request and not from the start of the ads.
    EXPECT_FALSE(GMAdsManager::isCanShowIADSet);

    GoTo("Menu");
    EXPECT_TRUE(MainMenuSetting::is_AP_Shown);
    EXPECT_TRUE(GMAdsManager::isCanShowIADSet) << "the app-open request starts the interstitial wait";
    EXPECT_TRUE(Overlay().showing);
    EXPECT_EQ(Overlay().kind, AdKind::AppOpen);
    CloseAd();
    // The log counts are compared with each other, not with fixed numbers, so the test asks only
    // that each enable adds lines.
    const size_t firstVisit = Debug::Count("QK>> Load SB1.");
    EXPECT_GT(firstVisit, 0u);

    // Switching the object off and on enables the component again without a scene load, which
    // separates "every enable" from "every visit".
    menuObject->SetActive(false);
    menuObject->SetActive(true);
    Wait(2.0f);
    const size_t reEnabled = Debug::Count("QK>> Load SB1.");
    EXPECT_GT(reEnabled, firstVisit) << "every enable asks for the banner";

    // Coming back builds a new MainMenuSetting, so a member of the component could not remember
    // the first request. The static is_AP_Shown can.
    GoTo("Bubble");
    GoTo("Menu");
    Wait(2.0f);  // another app-open ad has loaded meanwhile
    EXPECT_FALSE(Overlay().showing) << "no second app-open request in this process";
    EXPECT_GT(Debug::Count("QK>> Load SB1."), reEnabled);
}

// Boot makes no ad services here. The flag must be set even though no request can be served, and a
// mode choice must still change the scene.
TEST_F(MainMenu, WithoutALiveAdManagerTheMenuStillWorksAndMarksTheRequestDone) {
    StartGame(false);
    GoTo("Menu");
    EXPECT_TRUE(MainMenuSetting::is_AP_Shown);
    modes->LoadScene("Bubble");
    Frame();
    EXPECT_EQ(SceneName(), "Bubble");
}

TEST_F(MainMenu, AChoiceDuringTheCoolDownLoadsWithoutAnAdButRecordsTheEvent) {
    StartGame(true);
    // The event is logged only once the remote service is ready, so this has to come before the
    // choice.
    ASSERT_TRUE(RemoteReady());
    Wait(2.0f);  // the app-open ad loads
    GoTo("Menu");
    CloseAd();  // the app-open ad
    Wait(2.0f);
    // An ad is loaded while the gate is closed. If nothing shows after the choice, the cool-down
    // is therefore the reason, not a missing ad.
    ASSERT_TRUE(GMAdsManager::Instance()->interstitial()) << "an interstitial is loaded";
    ASSERT_FALSE(GMAdsManager::Instance()->interstitialGateOpen());

    modes->LoadScene("Bubble");
    // Checked before the next frame: the event is recorded inside LoadScene itself, while the
    // scene change waits for Frame().
    EXPECT_FALSE(Overlay().showing);
    EXPECT_EQ(Events("Bubble_SELECTED"), 1);
    Frame();
    EXPECT_EQ(SceneName(), "Bubble");
}

TEST_F(MainMenu, AChoiceAfterTheCoolDownShowsTheAdRecordsAndLoadsInOneStep) {
    StartGame(true);
    ASSERT_TRUE(RemoteReady());
    Wait(2.0f);  // the app-open ad loads
    GoTo("Menu");
    CloseAd();
    // The app-open request started the interstitial wait, and this pause outlasts it; the next
    // line makes sure of that before the choice is made.
    Wait(46.0f);
    ASSERT_TRUE(GMAdsManager::Instance()->interstitialGateOpen());

    modes->LoadScene("Bubble");
    EXPECT_EQ(Events("Bubble_SELECTED"), 1);
    Frame();
    EXPECT_EQ(SceneName(), "Bubble") << "the load is not held back by the advert";
    // The advert is still up after the scene has changed, so it outlives the menu that asked for
    // it.
    EXPECT_TRUE(Overlay().showing);
    EXPECT_EQ(Overlay().kind, AdKind::Interstitial);
}

// RemoteReady is not called, so the flag is not yet true when the choice is made. The scene must
// load all the same, and no event may have been logged by then.
TEST_F(MainMenu, AChoiceBeforeTheRemoteServiceIsReadySendsNoEvent) {
    StartGame(false);
    GoTo("Menu");
    modes->LoadScene("Bubble");
    Frame();
    EXPECT_EQ(SceneName(), "Bubble");
    EXPECT_EQ(Events("Bubble_SELECTED"), 0);
}

TEST_F(MainMenu, ChangeSceneAndTheOtherLoaderRecordNothingAndClickPlaysTheClick) {
    StartGame(false);
    // Set by hand instead of waiting for the check. With the service ready, an empty log at the
    // end shows that these paths record nothing, not that they were held back.
    Firebase_Initializer::IsFirebaseReady = true;
    GoTo("Menu");
    modes->ButtonClickSound();
    settingLoader->ButtonClickSound();
    // One play from each of the two components, 1 + 1 = 2.
    EXPECT_EQ(PlayCount("Click"), 2);
    modes->ChangeScene("Boot");
    Frame();
    EXPECT_EQ(SceneName(), "Boot");
    EXPECT_TRUE(FirebaseAnalytics::LoggedEvents().empty());
    // Needed because the menu was left for Boot; the rebuild gives settingLoader a live component
    // again.
    GoTo("Menu");
    settingLoader->LoadScene("Bubble");
    Frame();
    EXPECT_EQ(SceneName(), "Bubble");
    EXPECT_TRUE(FirebaseAnalytics::LoggedEvents().empty());
}

}  // namespace

namespace {

// Runs the real menu scene from a scene table. The using-declaration keeps the base class's Run
// overloads visible, since the Run declared here would otherwise hide them and the call with a
// plain scene list would not compile.
class MainMenuScene : public GameFixture {
protected:
    using GameFixture::Run;
    // A table of scenes, which the menu then reads.
    void Run(const SceneRegistry& scenes) {
        // Installed before Run, because the first scene is built there and the menu's builder
        // needs the table by then.
        scenes.Install(*engine_);
        Run(scenes.BuildList());
    }
};

TEST_F(MainMenuScene, ShowsAButtonPerModeRowInTableOrderAndEachChoiceRecordsItsEvent) {
    Firebase_Initializer::IsFirebaseReady = true;
    // Two of the four rows are modes, so two buttons are expected. A button's object name and its
    // event come from the scene name, while its label shows the row's title: "Bubble" gives
    // BubbleButton, but the text reads "Bubble Wrap".
    Run(SceneRegistry({{SceneNames::kMainMenu, ShellScenes::BuildMainMenu, SceneKind::Menu},
                       {"Bubble", [] {}, SceneKind::Mode, {"Bubble Wrap", 0x5BC0EB}},
                       {"Quiz", [] {}, SceneKind::MiniGame},
                       {SceneNames::kPopit, [] {}, SceneKind::Mode, {"Pop It", 0xFF7EB6}}}));
    auto bubble = GameObject::Find("BubbleButton"), popit = GameObject::Find("PopitButton");
    ASSERT_TRUE(bubble && popit);
    EXPECT_GT(CentreOf(bubble).y, CentreOf(popit).y) << "the first row's mode on top";
    EXPECT_EQ(GameObject::Find("BubbleButtonLabel")->GetComponent<Text>()->text, "Bubble Wrap");
    EXPECT_FALSE(GameObject::Find("QuizButton")) << "a mini-game is no menu mode";
    EXPECT_FALSE(GameObject::Find("ComingSoon"));
    Tap(popit);
    EXPECT_EQ(SceneName(), SceneNames::kPopit);
    // Comparing the whole list also rules out a second event for the same tap.
    EXPECT_EQ(FirebaseAnalytics::LoggedEvents(), (std::vector<std::string>{"Popit_SELECTED"}));
    EXPECT_TRUE(Audio().HasPlayed("click")) << "the kit's click under the name Click";
}

// While the player looks at the menu, the pictures of the scenes its buttons open are made
// ahead, once; the chosen scene's build takes them instead of making them again.
TEST_F(MainMenuScene, AtRestItMakesAheadThePicturesOfTheScenesItsButtonsOpen) {
    // The counters are atomic and shared because the pictures can be made off the main thread, and
    // the stored closures must keep the counters alive.
    auto bubble = std::make_shared<std::atomic<int>>(0), quiz = std::make_shared<std::atomic<int>>(0);
    const auto counted = [](std::shared_ptr<std::atomic<int>> runs) {
        // Two levels of lambda: the outer one merely lists the requests, the inner one makes a
        // picture. Only the making raises the counter, so listing requests any number of times
        // leaves it alone.
        return [runs] {
            return ArtRequests{[runs] {
                ArtKit::Solid(ArtKit::Hex(0x0A0B0C, 0.5f));
                ++*runs;  // counts the times it was made
            }};
        };
    };
    ArtKit::ClearCache();
    Run(SceneRegistry({{SceneNames::kMainMenu, ShellScenes::BuildMainMenu, SceneKind::Menu},
                       {"Bubble", [] {}, SceneKind::Mode, {"Bubble Wrap", 0x5BC0EB}, counted(bubble)},
                       {"Quiz", [] {}, SceneKind::MiniGame, {}, counted(quiz)}}));
    Wait(ModeSelection::kAheadAfterSeconds + 0.1f);
    // Sleeps in real time without stepping a frame, so that work on another thread can finish: at
    // most 600 x 5 ms = 3 s, and it stops as soon as the counter moves.
    for (int i = 0; i < 600 && *bubble == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(*bubble, 1) << "started while the menu stands";
    // A further second at the menu gives it the chance to start the same work twice; the count
    // checked after the tap must still be 1.
    Wait(1.0f);
    Tap(GameObject::Find("BubbleButton"));
    EXPECT_EQ(SceneName(), "Bubble");
    EXPECT_EQ(*bubble, 1) << "taken by the build, not made again";
    EXPECT_EQ(*quiz, 0) << "no button opens it";
}

TEST_F(MainMenuScene, TheBottomButtonsMuteSwitchHapticsAndOpenTheStore) {
    Run({{"MainMenu", ShellScenes::BuildMainMenu}});
    Tap(GameObject::Find("SoundButton"));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    // The stored number runs opposite to the volume: 1 is saved when the listener's volume is 0.
    EXPECT_EQ(Preferences::GetInt("SoundVolume"), 1);
    Tap(GameObject::Find("HapticButton"));
    EXPECT_EQ(Preferences::GetInt("HapticEnabled"), 1);
    Tap(GameObject::Find("MoreGamesButton"));
    // Only the number of opened pages is checked here; the address itself is tested with the
    // moregame component.
    EXPECT_EQ(Application::OpenedUrls().size(), 1u);
    Key(KeyCode::W);
    EXPECT_TRUE(GameObject::Find("ExitPanel")) << "a menu started on its own still has the exit panel";
}

}  // namespace
