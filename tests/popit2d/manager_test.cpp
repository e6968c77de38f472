// The pop-it manager: obsolete boards and the wrap to 0, backgrounds, the mode choice, locked boards
// behind a rewarded ad, the trip to a mini-game and back, experience, replay, restart and the
// twin's network notice.
#include "game_support/HouseAdManager.h"
#include "PopitRig.h"
#include "ads/CustomTimer.h"
#include "ads/Firebase_Initializer.h"
#include "ads/GMAdsManager.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "ads/LockedPopit.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/AppOpenAdManager.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/services/Application.h"
#include "platform/services/Preferences.h"
#include "popit2d/NetaaaGaya.h"

using namespace popit_rig;

using ManagerTest = Rig<AntistressPair>;
using TwinManagerTest = Rig<TwinPair>;

// Starting a board first walks past the indexes listed as obsolete, and a walk that runs off the
// end of the boards settles on 0. `num` is static and is rewritten to the board really started, so
// both it and what is on screen are checked.
TEST_F(ManagerTest, ObsoleteBoardsAreSkippedAndThePastTheEndWrapsToZero) {
    struct Case { std::vector<int> obsolete; int chosen; int started; };
    // Traced with five boards, 0 to 4: from 2 with {2, 3} obsolete the walk passes 2 and 3 and
    // stops at 4; from 3 with {3, 4} it reaches 5 and wraps to 0. The case with {0} and 5 chosen
    // shows that the wrap accepts 0 even when 0 itself is listed, so there is no second walk after
    // it.
    for (const Case& c : {Case{{2, 3}, 2, 4}, Case{{4}, 4, 0}, Case{{}, 1, 1}, Case{{0}, 5, 0}, Case{{3, 4}, 3, 0}}) {
        Build(2, 5, [&] { manager->obseletelevelPopitIndex = c.obsolete; });
        Antistress::Popit2DManager::num = c.chosen;
        manager->StartToPlay();
        EXPECT_EQ(Antistress::Popit2DManager::num, c.started) << "chose " << c.chosen;
        for (int b = 0; b < 5; ++b) {
            EXPECT_EQ(board(b)->gameObject()->activeSelf(), b == c.started) << "board " << b;
            EXPECT_EQ(board(b)->BG->activeSelf(), b == c.started) << "background " << b;
        }
    }
}

TEST_F(ManagerTest, TheBackgroundShownIsAlwaysTheBoardBeingPlayed) {
    Build(2, 3);
    for (int b : {2, 0, 1}) {
        manager->ClosePoput();
        Antistress::Popit2DManager::num = b;
        manager->StartToPlay();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(board(k)->BG->activeSelf(), k == b);
        EXPECT_EQ(manager->CurrentBG, board(b)->BG);
    }
}

TEST_F(ManagerTest, SimpleSelectionTurnsEpopOffAndABoardThenPopsSimply) {
    Build(4);
    EXPECT_TRUE(Antistress::Popit2DManager::Epopping) << "the scene starts in E-pop mode";
    // Switched off by hand so that the check below proves LoadSelectionPanel turned it on.
    manager->fillAmountImage->gameObject()->SetActive(false);
    manager->LoadSelectionPanel();
    EXPECT_FALSE(Antistress::Popit2DManager::Epopping);
    EXPECT_TRUE(manager->fillAmountImage->gameObject()->activeSelf());
    EXPECT_FALSE(manager->mainScreenPanel->activeSelf());
    EXPECT_TRUE(manager->selectionPanel->activeSelf());
    Play();
    EXPECT_TRUE(board()->epops.empty());
    Tap({0});
    EXPECT_NEAR(Bar(), 0.25f, 1e-5);

    manager->LoadEpopitSelection();
    EXPECT_TRUE(Antistress::Popit2DManager::Epopping);
    EXPECT_FALSE(manager->fillAmountImage->gameObject()->activeSelf());
}

// The step of the bar is one over the bubbles in play: 1/4 for board 0, 1/2 for board 1. Going 0,
// 1, 0 catches two leftovers at once: a fill kept from the earlier visit, and a step kept from
// board 1, which would give 0.5 in the last check.
TEST_F(ManagerTest, ABoardEnteredAgainStartsItsBarEmptyWithItsOwnStep) {
    // Board 1 plays with two of its four bubbles (the others are retired, hidden from the start).
    Build(4, 2, [this] {
        for (int i : {2, 3}) manager->Levels[1]->transform()->GetChild(i)->gameObject()->SetActive(false);
    });
    Antistress::Popit2DManager::Epopping = false;
    Play(0);
    Tap({0});
    EXPECT_NEAR(Bar(), 0.25f, 1e-5);
    manager->ClosePoput();
    Play(1);
    Tap({0});
    EXPECT_NEAR(Bar(), 0.5f, 1e-5);
    manager->ClosePoput();
    Play(0);
    EXPECT_FLOAT_EQ(Bar(), 0.0f) << "every bubble is back up";
    Tap({1});
    EXPECT_NEAR(Bar(), 0.25f, 1e-5) << "board 0 steps by its own four bubbles";
}

// The board's object name is the preference key that records its experience as given. With two
// boards called Board0, the second to be cleared finds the key already at 1 and adds nothing.
TEST_F(ManagerTest, ExperienceIsAddedOncePerBoardName) {
    Build(2, 3, [this] { manager->Levels[2]->SetName("Board0"); });  // two boards share a name
    Antistress::Popit2DManager::Epopping = false;
    Play(0);
    manager->value = 0.0f;
    manager->FileUserExpericenBar(3.6f, "Board0");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("userPlayValue"), 3.6f);
    EXPECT_EQ(Preferences::GetInt("Board0"), 1);
    EXPECT_TRUE(LogContains("Fill call"));

    // Clearing the boards adds 3.6 once per name.
    manager->ClosePoput();
    Play(1);
    TapEach({0, 1});
    manager->ClosePoput();
    Play(2);
    TapEach({0, 1});
    // Board1 brings the total to 3.6 + 3.6 = 7.2. Board 2, renamed Board0, would have made it 10.8
    // if the key went by position.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("userPlayValue"), 7.2f);
    EXPECT_EQ(Preferences::GetInt("Board1"), 1);
}

TEST_F(ManagerTest, ValueZeroLeavesTheBarWhereItIs) {
    Build(2);
    // 0.3 is no whole number of steps on a two-bubble board, whose steps are 0.5, so finding it
    // again means the fill was not recomputed.
    manager->fillAmountImage->fillAmount = 0.3f;
    manager->value = 0.0f;
    manager->FilImageAmountCall();
    EXPECT_FLOAT_EQ(Bar(), 0.3f);
}

// Replay has an order in time: the dialog's close animation runs first and the popped bubble comes
// back at its end. At 0.7 s the bubble is still down; at 0.85 s the dialog is hidden and the
// bubble is up.
TEST_F(ManagerTest, ReplayClosesTheDialogThenRefillsTheBoard) {
    Build(3);
    Antistress::Popit2DManager::Epopping = false;
    Play();
    Tap({0});
    manager->completeDialoge->SetActive(true);
    manager->ResetPopits();
    StepSeconds(0.7);
    EXPECT_FALSE(bubble(0)->activeSelf());
    StepSeconds(0.15);
    EXPECT_FALSE(manager->completeDialoge->activeSelf());
    EXPECT_TRUE(bubble(0)->activeSelf());
    EXPECT_EQ(manager->completeDialoge->transform()->GetChild(0)->localPosition(), glm::vec3(1260, 0, 0));
}

TEST_F(ManagerTest, HomeWhilePlayingSimpleGoesBackToTheSelection) {
    Build(3, 2);
    manager->LoadSelectionPanel();
    Play(1);
    // Each object is put in the opposite of the state expected after Home, and time is stopped, so
    // no check below can pass by default.
    manager->Home->SetActive(true);
    manager->SelectionUI->SetActive(false);
    manager->completeDialoge->SetActive(true);
    Time::SetTimeScale(0.0f);
    manager->HomeButtonFun();
    EXPECT_FALSE(board(1)->gameObject()->activeSelf());
    EXPECT_TRUE(manager->SelectionUI->activeSelf());
    EXPECT_FALSE(manager->completeDialoge->activeSelf());
    EXPECT_FALSE(manager->Home->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// SelectRewardedButton reads the preference "Rewarded" plus the board number. With 0 stored, board
// 2 starts at once and the selection closes; with 1 the press goes on into the board choice, which
// looks at the selected button and so starts nothing here, leaving the selection open.
TEST_F(ManagerTest, ARewardedBoardStartsDirectlyUnlessItsStoredFlagSendsItThroughTheChoice) {
    for (int stored : {0, 1}) {
        Build(2, 3);
        Antistress::Popit2DManager::Epopping = false;
        Preferences::SetInt("Rewarded2", stored);
        EventSystem::SetSelectedGameObject({});
        manager->SelectionUI->SetActive(true);
        manager->SelectRewardedButton(2);
        EXPECT_EQ(Antistress::Popit2DManager::num, 2);
        // Through the board choice a button without its lock components starts nothing.
        EXPECT_EQ(board(2)->gameObject()->activeSelf(), stored == 0) << "stored " << stored;
        EXPECT_EQ(manager->SelectionUI->activeSelf(), stored == 1);
        EXPECT_EQ(TestDriver::LogContains("hwwwwwwwwwwwwwww"), stored == 1);
    }
}

// `num` and `DisableMM` are static and outlive a scene load, so RestartGame has to reset them
// itself; reloading alone would carry them into the next game.
TEST_F(ManagerTest, RestartResetsTheFlagsAndReloadsPositionThree) {
    std::vector<SceneEntry> scenes;
    // Three empty scenes fill positions 0 to 2, which puts the pop-it scene at 3, the position
    // RestartGame loads.
    for (int i = 0; i < 3; ++i) scenes.push_back({"S" + std::to_string(i), [] {}});
    scenes.push_back({"Popit", [this] { BuildScene(2, 2, {}); }});
    driver().SetBuildList(scenes);
    driver().LoadScene(3);
    StepFrame();
    Antistress::Popit2DManager::num = 1;
    Antistress::Popit2DManager::DisableMM = true;
    manager->RestartGame();
    StepFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
    EXPECT_EQ(Antistress::Popit2DManager::num, 0);
    EXPECT_FALSE(Antistress::Popit2DManager::DisableMM);
    EXPECT_TRUE(manager->MM->activeSelf());
}

// ---- locked boards ------------------------------------------------------------------------------

class LockedBoardTest : public Rig<AntistressPair> {
protected:
    // The ad manager as the splash makes it, and a board button with its two lock components.
    void BuildWithButton(bool locked, const std::string& adSettings = "") {
        Build(3, 2, [this, locked, adSettings] {
            auto ads = MakeHouseAdManager(adSettings);
            auto adsGo = ads->gameObject();
            toast = GameObject::Create("Toast", adsGo->transform());
            toast->SetActive(false);
            ads->RewardedNotAvailableToast = toast;

            buttonGo = GameObject::Create("Board1Button", manager->SelectionUI->transform(), true);
            GameObject::Create("LockSlot", buttonGo->transform(), true);
            auto unlock = buttonGo->AddComponent<GameWork::Scripts::RewardBaseUnlock>();
            unlock->modeId = "Popit";
            unlock->isLocked = locked;
            unlock->lockedObj = [](Ref<Transform> parent) { return GameObject::Create("Lock", parent, true); };
            buttonGo->AddComponent<LockedPopit>()->showAd = false;
        });
        StepSeconds(0.8);  // the ads load
    }
    void Press() {
        // selectionButtons is given a board number but takes the button, and with it the lock,
        // from the event system's selection, so that must be set first.
        EventSystem::SetSelectedGameObject(buttonGo);
        manager->selectionButtons(1);
        StepFrame();
    }
    Ref<GameObject> buttonGo, toast;
};

TEST_F(LockedBoardTest, ALockedBoardOffersTheAdAndStartsOnlyAfterTheRewardAndASecondPress) {
    BuildWithButton(true);
    manager->LoadSelectionPanel();
    StepFrame();  // the button's first frame places its lock mark
    auto unlock = buttonGo->GetComponent<GameWork::Scripts::RewardBaseUnlock>();
    ASSERT_TRUE(unlock->isLocked);
    ASSERT_TRUE(unlock->lockMark());

    Press();
    EXPECT_TRUE(LogContains("hello"));
    auto& net = HouseAdNetwork::Current();
    ASSERT_TRUE(net.overlay().showing) << "the rewarded ad is offered";
    EXPECT_FALSE(board(1)->gameObject()->activeSelf());
    StepSeconds(net.overlay().duration + 0.1);
    ASSERT_TRUE(net.CloseOverlay());
    StepFrame();
    EXPECT_FALSE(unlock->isLocked);
    EXPECT_FALSE(unlock->lockMark()->activeSelf());
    // The key carries the button's modeId; its 0 is not the board number, which is 1 here.
    EXPECT_EQ(Preferences::GetInt("lockedPopit0"), 1);
    EXPECT_FALSE(board(1)->gameObject()->activeSelf()) << "the reward alone starts nothing";

    Press();
    EXPECT_TRUE(LogContains("hwwwwwwwwwwwwwww"));
    EXPECT_TRUE(board(1)->gameObject()->activeSelf());
    EXPECT_FALSE(manager->SelectionUI->activeSelf());
    EXPECT_TRUE(manager->Home->activeSelf());
    EXPECT_TRUE(manager->ThemeButton->activeSelf());
    EXPECT_TRUE(LogContains("Epopit True Hona ChahiayFalse"));
}

// The reward comes back after its button and the unlock component are destroyed, so it cannot be
// recorded through them alone. The preference is what remains to be checked, and it is what must
// keep the unlock.
TEST_F(LockedBoardTest, ARewardThatArrivesAfterTheButtonIsGoneIsStillStored) {
    BuildWithButton(true);
    Press();
    auto& net = HouseAdNetwork::Current();
    ASSERT_TRUE(net.overlay().showing);
    Destroy(buttonGo);  // the player has left the selection while the advert plays
    StepFrame();
    ASSERT_FALSE(buttonGo);
    StepSeconds(net.overlay().duration + 0.1);
    ASSERT_TRUE(net.CloseOverlay());
    StepFrame();
    EXPECT_EQ(Preferences::GetInt("lockedPopit0"), 1) << "the watched advert still unlocks the board";
}

TEST_F(LockedBoardTest, WithNoRewardedAdReadyTheNoticeShowsAndTheBoardStaysLocked) {
    // Both ad kinds are made to fail, so neither can stand in for the other.
    BuildWithButton(true, "rewarded.fill = fail\nrewarded_interstitial.fill = fail\n");
    Press();
    EXPECT_TRUE(toast->activeSelf());
    EXPECT_FALSE(board(1)->gameObject()->activeSelf());
    EXPECT_TRUE(buttonGo->GetComponent<GameWork::Scripts::RewardBaseUnlock>()->isLocked);
}

// ---- the trip to a mini-game and back --------------------------------------------------------

// Loads build position 0 when shown, as the hub's loading overlay does.
class LoadPopitWhenShown : public ScriptBehaviour {
public:
    // Runs as soon as the object is switched on, so showing the overlay is itself the scene
    // change.
    void OnEnable() override { SceneManager::LoadScene(0); }
};

// What crosses the two scene loads is static state: the board number, the mode and the flags. The
// mini-game's hub raises the flags, and the rebuilt scene reopens board 2 without its menus, then
// lowers the return flag on its first frame so that a later normal start is not mistaken for a
// return.
TEST_F(ManagerTest, BackFromAMiniGameStartsTheSameBoardWithTheMenuHiddenAndTheFlagClearedAFrameLater) {
    Ref<UIManager_Bexo> hub;
    driver().SetBuildList({
        {"Popit", [this] { BuildScene(3, 3, [this] { manager->MM->SetActive(true); }); }},
        {"Mini", [&hub] {
             auto go = GameObject::Create("UIManager_Bexo");
             hub = go->AddComponent<UIManager_Bexo>();
             hub->isMiniGame = true;
             auto overlay = GameObject::Create("Loading");
             // Must come before the component is added; on an active object OnEnable would run
             // during the build and leave the mini-game at once.
             overlay->SetActive(false);
             overlay->AddComponent<LoadPopitWhenShown>();
             hub->loadingScreenPrefab = overlay;
         }},
    });
    driver().LoadScene(0);
    StepFrame();
    manager->LoadSelectionPanel();
    Antistress::Popit2DManager::num = 2;
    manager->StartToPlay();
    StepFrame();
    manager->GetCallMiniGameOnCompletePopHit();
    EXPECT_TRUE(LogContains(".........GetActive_RandomMiniGame........."));
    StepSeconds(0.2);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Mini");

    hub->LoadNextLevelPopitForPlay();
    EXPECT_TRUE(UIManager_Bexo::IsFromMiniGamecomplete);
    EXPECT_TRUE(Antistress::Popit2DManager::DisableMM);
    EXPECT_TRUE(Popit2DManagerAntistress::DisableMM);
    StepFrame();
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Popit");
    StepFrame();  // the new scene's first frame
    EXPECT_FALSE(UIManager_Bexo::IsFromMiniGamecomplete);
    EXPECT_FALSE(manager->MM->activeSelf());
    StepSeconds(0.9);  // the dialog's close animation, then the board
    EXPECT_TRUE(board(2)->gameObject()->activeSelf());
    EXPECT_FALSE(board(0)->gameObject()->activeSelf());
    EXPECT_FALSE(manager->mainScreenPanel->activeSelf());
    EXPECT_FALSE(manager->completeDialoge->activeSelf());
    EXPECT_TRUE(manager->Home->activeSelf());
    EXPECT_FALSE(Antistress::Popit2DManager::Epopping) << "the board comes back in the mode it was played";
    EXPECT_TRUE(manager->fillAmountImage->gameObject()->activeSelf());
    EXPECT_EQ(Antistress::Popit2DManager::num, 2);
}

// The draw is random, so it is repeated until a missing name is no longer plausible: with two
// equally likely names, 20 draws all alike have a chance of 2 / 2^20, about one in 524,000.
TEST_F(ManagerTest, TheRandomMiniGameIsOneOfTheListedScenes) {
    driver().SetBuildList({{"Popit", [this] { BuildScene(2, 1, [this] { manager->minigameNameArr = {"A", "B"}; }); }},
                           {"A", [] {}},
                           {"B", [] {}}});
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        driver().LoadScene(0);
        StepFrame();
        manager->PlayMiniGame();
        StepSeconds(0.05);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Popit") << "after 0.1 s, not before";
        StepSeconds(0.1);
        seen.insert(SceneManager::GetActiveScene().name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
}

// ---- the twin's board choice and network notice ------------------------------------------------

TEST_F(TwinManagerTest, ALockedBoardOffersTheAdNoticeOnlineAndTheNetworkNoticeOffline) {
    // One board choice in three steps: offline it opens the network notice and remembers the wish
    // in `playPopit`, back online the notice's check carries it on to the ad notice, and the
    // reward unlocks and starts the board.
    Ref<GameObject> buttonGo, internet, notice;
    Build(2, 2, [&] {
        internet = GameObject::Create("InternetPanel");
        internet->SetActive(false);
        manager->InternetPanel = internet;
        buttonGo = GameObject::Create("Button");
        buttonGo->AddComponent<LockedPopit>()->showAd = true;
        notice = GameObject::Create("Notice");
        notice->AddComponent<NetaaaGaya>()->p2dm = manager;
    });
    EventSystem::SetSelectedGameObject(buttonGo);

    Application::ForceReachability(NetworkReachability::NotReachable);
    manager->selectionButtons(1);
    EXPECT_TRUE(internet->activeSelf());
    EXPECT_TRUE(manager->playPopit);
    EXPECT_FALSE(manager->AdCautionImage->activeSelf());
    EXPECT_FALSE(board(1)->gameObject()->activeSelf());

    // Checking while offline must change nothing; online the notice hides itself and hands the
    // pending choice back to the manager, which clears `playPopit`.
    notice->GetComponent<NetaaaGaya>()->CheckConnectivity();
    EXPECT_TRUE(notice->activeSelf()) << "still no network";
    Application::ForceReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    notice->GetComponent<NetaaaGaya>()->CheckConnectivity();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(manager->mainScreenPanel->activeSelf());
    EXPECT_TRUE(manager->AdCautionImage->activeSelf()) << "the retry offers the ad notice";
    EXPECT_FALSE(manager->playPopit);

    manager->AdCautionImage->SetActive(false);
    manager->selectionButtons(1);
    EXPECT_TRUE(manager->AdCautionImage->activeSelf());

    // Called directly in place of a finished advert. Unlike the unlock in the locked-board tests,
    // it starts the board with no second press.
    manager->GiveReward();
    EXPECT_TRUE(buttonGo->GetComponent<LockedPopit>()->IsUnlockedItemTrue);
    EXPECT_TRUE(board(1)->gameObject()->activeSelf());
    // The forced value is global, so it is lifted to let later tests see the device's own state.
    Application::ForceReachability(std::nullopt);
}

// Buttons 0 to 5 start hidden and are changed by fixed index: EpopSelectionHome shows 5, PlayBtn
// shows 4 and leaves 0 hidden, SimpleHomeBtn shows 0 and hides 5 while 4 stays on. Six entries are
// needed because index 5 is used.
TEST_F(TwinManagerTest, TwinHomeFromTheSelectionAlsoShowsButtonFive) {
    Build(2, 1, [this] {
        for (int i = 0; i < 6; ++i) {
            auto go = GameObject::Create("ButtonUI" + std::to_string(i));
            go->SetActive(false);
            manager->ButtonUI.push_back(go);
        }
    });
    manager->EpopSelectionHome();
    EXPECT_TRUE(manager->ButtonUI[5]->activeSelf());
    EXPECT_FALSE(Popit2DManagerAntistress::Epopping);
    manager->PlayBtn();
    EXPECT_FALSE(manager->ButtonUI[0]->activeSelf());
    EXPECT_TRUE(manager->ButtonUI[4]->activeSelf());
    manager->SimpleHomeBtn();
    EXPECT_TRUE(manager->ButtonUI[0]->activeSelf());
    EXPECT_FALSE(manager->ButtonUI[2]->activeSelf());
    EXPECT_FALSE(manager->ButtonUI[5]->activeSelf());
    EXPECT_TRUE(manager->ButtonUI[4]->activeSelf());
}
