// The themed level managers: who holds the single instance, the level selection behind its 2 s
// loading screen with the coin label, bad selections, the rating question, the phone-case level
// kept across visits, and locked levels opened by a rewarded advert, also when the reward comes
// after the scene is gone.
#include "CoinRig.h"
#include "game_support/HouseAdManager.h"
#include "ads/CustomTimer.h"
#include "ads/Firebase_Initializer.h"
#include "ads/GMAdsManager.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "ads/LockingScreenSlection.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/AppOpenAdManager.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/services/Application.h"
#include "prefs_audio/PrefKeys.h"
#include "shell/LoadingScreen.h"

using namespace coin_rig;

// ---- single instances ----------------------------------------------------------------------

template <class Mode>
class TwinManagerTest : public CoinRig<Mode> {
protected:
    // A second level manager of the same mode in the scene, started after the first.
    Ref<typename Mode::Manager> AddSecondManager() {
        return GameObject::Create("SecondManager")->template AddComponent<typename Mode::Manager>();
    }
    // Reads the static claim afresh on each call, so a check sees whoever holds it at that moment.
    static Ref<typename Mode::Manager> Claimed() { return Mode::Manager::selectManagerInstance.get(); }
};
using TwinModes = ::testing::Types<VarnelMode, DinoMode>;
// The phone-case mode is left out because its manager follows the opposite rule: there the newest
// one holds the post.
TYPED_TEST_SUITE(TwinManagerTest, TwinModes);

TYPED_TEST(TwinManagerTest, TheFirstLiveManagerKeepsTheClaimUntilItsSceneGoes) {
    this->Build(2);
    // A copy is needed: the second Build puts the new scene's manager into this->manager, and the
    // test must still be able to ask about the old one.
    const auto first = this->manager;
    EXPECT_EQ(this->Claimed(), first);
    auto second = this->AddSecondManager();
    this->StepFrame();
    EXPECT_EQ(this->Claimed(), first) << "a later manager leaves the claim alone";
    // The next scene's manager takes over once the first is destroyed with its scene.
    this->Build(2);
    // The kept reference turns false because its object was destroyed with the old scene; holding
    // a reference does not keep a manager alive.
    EXPECT_FALSE(first);
    EXPECT_EQ(this->Claimed(), this->manager);
}

using MobileCaseManagerTest = CoinRig<MobileCaseMode>;

// Two opposite rules side by side: a new level manager replaces the holder of its post, while a
// new coin counter yields to the one already there.
TEST_F(MobileCaseManagerTest, TheNewestLevelManagerAndTheFirstCounterHoldThePosts) {
    Build(2);
    const auto firstCounter = MobileCaseManger::Instance.get();
    ASSERT_TRUE(firstCounter);
    Ref<MobileCase::Popit2DManager> second;
    Ref<GameObject> secondCounterGo;
    second = GameObject::Create("SecondManager")->AddComponent<MobileCase::Popit2DManager>();
    secondCounterGo = GameObject::Create("SecondCounter");
    secondCounterGo->AddComponent<MobileCaseManger>();
    // The checks wait for a whole frame, because by then the second counter's object must already
    // be gone.
    StepFrame();
    EXPECT_EQ(MobileCase::Popit2DManager::Instance.get(), second);
    EXPECT_EQ(MobileCaseManger::Instance.get(), firstCounter);
    EXPECT_FALSE(secondCounterGo) << "a second counter removes its own object";
}

// The ad manager as the splash makes it (it outlives scenes), before the mode's scene is built.
inline void MakeAdManager() {
    // The flag is static and outlives a single test, so it is put into a known state before the ad
    // manager is made.
    Firebase_Initializer::IsFirebaseReady = false;
    MakeHouseAdManager();
}

// ---- the twins' selection, play and home ------------------------------------------------------

template <class Mode>
class TwinFlowTest : public CoinRig<Mode> {
protected:
    // Selection panel, heads-up display, a coin label, a loading screen and a button per board.
    void BuildFlow(int boards, std::vector<bool> locked = {}, bool withAds = false) {
        // The callback runs when the manager and its levels exist but before the manager has set
        // up its screens. That order matters: the references filled in here are the ones the
        // manager then works with, as when it hides the Hud.
        this->Build(4, boards, {}, [this, boards, locked, withAds] {
            if (withAds) MakeAdManager();
            auto& m = this->manager;
            auto canvas = GameObject::Create("Canvas", {}, true);
            canvas->AddComponent<Canvas>();
            auto make = [&](const char* name, bool shown) {
                Ref<GameObject> go = GameObject::Create(name, canvas->transform(), true);
                go->SetActive(shown);
                return go;
            };
            m->SelectionPanel = make("Selection", true);
            // Made shown on purpose: the first check of the flow test finds it hidden, which
            // proves that the manager hid it.
            m->Hud = make("Hud", true);
            m->RatingbarUI = make("Rating", false);
            m->ExitScreen = make("Exit", false);
            m->coinsLable = make("Coins", true)->template AddComponent<Text>();
            auto loadingGo = make("Loading", true);
            m->loadingScreen = loadingGo->template AddComponent<LoadingScreen>();
            // The component sits on an object that stays active and only this separate root is
            // shown and hidden, so hiding the loading picture does not switch off the component.
            m->loadingScreen->LoadingObject = make("LoadingRoot", false);
            for (auto& level : m->levels) level->SetActive(false);
            for (int b = 0; b < boards; ++b) {
                Ref<GameObject> button = GameObject::Create("Level" + std::to_string(b), m->SelectionPanel->transform(), true);
                auto unlock = button->template AddComponent<GameWork::Scripts::RewardBaseUnlock>();
                // Mode and id together name the stored unlock: in the dino mode, button 1 is the
                // one whose reward the lock tests look up as Locked("Dino", 1).
                unlock->modeId = Mode::kName;
                unlock->isManualIdSelect = true;
                unlock->id = b;
                // A list shorter than the number of boards leaves the remaining levels open, and
                // the size check keeps the index inside the vector. {false, true} locks level 1
                // only; an empty list locks none.
                unlock->isLocked = b < int(locked.size()) && locked[std::size_t(b)];
                buttons.push_back(button);
            }
        });
        if (withAds) this->StepSeconds(0.8);  // the adverts load
    }
    // Stands in for a click. The button must be selected first, since the manager refuses a choice
    // made with no button selected. The at() throws on an index without a button, so tests of bad
    // levels call SelectLevel directly.
    void Select(int index) {
        EventSystem::SetSelectedGameObject(buttons.at(std::size_t(index)));
        this->manager->SelectLevel(index);
    }
    std::vector<Ref<GameObject>> buttons;
};
TYPED_TEST_SUITE(TwinFlowTest, TwinModes);

// The one label serves two figures: the total over all modes on the selection screen (40 here) and
// the open level's own coins (9 for board 1) during play.
TYPED_TEST(TwinFlowTest, ALevelOpensTwoSecondsLaterWithItsCoinsAndHomeShowsTheTotal) {
    Preferences::SetInt(PrefKeys::Coins, 40);
    Preferences::SetInt(PrefKeys::LevelCoins(std::string(TypeParam::kName) + "Board1"), 9);
    this->BuildFlow(3);
    auto& m = this->manager;
    EXPECT_FALSE(m->Hud->activeSelf());
    m->Play();
    this->StepSeconds(2.1);
    EXPECT_EQ(m->coinsLable->text, "40");

    this->Select(1);
    // 1.9 s and then 0.2 s more put the opening between 1.9 and 2.1 s after the choice, on both
    // sides of the 2 s loading time.
    this->StepSeconds(1.9);
    EXPECT_FALSE(m->levels[1]->activeSelf()) << "behind the loading screen";
    EXPECT_TRUE(m->loadingScreen->LoadingObject->activeSelf());
    this->StepSeconds(0.2);
    EXPECT_TRUE(m->levels[1]->activeSelf());
    EXPECT_TRUE(m->Hud->activeSelf());
    EXPECT_FALSE(m->SelectionPanel->activeSelf());
    EXPECT_EQ(m->currentLevel, 1);
    EXPECT_EQ(m->coinsLable->text, "9");

    m->Home();
    this->StepSeconds(2.1);
    EXPECT_FALSE(m->levels[1]->activeSelf());
    EXPECT_TRUE(m->SelectionPanel->activeSelf());
    EXPECT_FALSE(m->Hud->activeSelf());
    EXPECT_EQ(m->coinsLable->text, "40");

    // A level whose key is absent shows 0.
    m->currentLevel = 2;
    // Board 2 exists but its coins were never stored, so the label must go from 40 to 0 and not
    // keep the old text.
    m->UpdateUI();
    EXPECT_EQ(m->coinsLable->text, "0");
}

TYPED_TEST(TwinFlowTest, NoSelectionOrALevelOutsideTheListOpensNothingAndSaysSo) {
    this->BuildFlow(2);
    auto& m = this->manager;
    EventSystem::SetSelectedGameObject({});
    m->SelectLevel(0);
    EXPECT_TRUE(TestDriver::LogContains("no level button is selected"));
    // A valid button is selected again, so that the refusals below come from the index alone. With
    // two levels, 2 and -1 are the nearest values outside the range 0 to 1.
    EventSystem::SetSelectedGameObject(this->buttons[0]);
    for (int bad : {2, -1}) m->SelectLevel(bad);
    EXPECT_TRUE(TestDriver::LogContains("there is no such level"));
    // Longer than the 2 s loading time, so a level opened late by a bad choice would be caught.
    this->StepSeconds(2.5);
    EXPECT_TRUE(m->SelectionPanel->activeSelf());
    EXPECT_FALSE(m->levels[0]->activeSelf());
    EXPECT_FALSE(m->levels[1]->activeSelf());
}

TYPED_TEST(TwinFlowTest, AfterTheSixthReturnHomeAnUnansweredPlayerIsAskedOnceAndAnAnswerEndsIt) {
    this->BuildFlow(1);
    auto& m = this->manager;
    auto goHome = [&] {
        m->Home();
        this->StepSeconds(2.1);
    };
    // Each return adds one to the stored count, giving 5 here; the sixth sets it back to 0 and
    // starts the wait for the question.
    for (int i = 0; i < 5; ++i) goHome();
    EXPECT_EQ(Preferences::GetInt(PrefKeys::RateCount), 5);
    goHome();
    EXPECT_EQ(Preferences::GetInt(PrefKeys::RateCount), 0);
    // goHome has already used 2.1 s, so the two steps place the question between 6.9 and 7.2 s
    // after the sixth call of Home.
    this->StepSeconds(4.8);
    EXPECT_FALSE(m->RatingbarUI->activeSelf());
    this->StepSeconds(0.3);
    EXPECT_TRUE(m->RatingbarUI->activeSelf());

    m->Rate();
    EXPECT_FALSE(m->RatingbarUI->activeSelf());
    // The default of -1 tells a stored 0 from an absent key, which would otherwise read as 0 and
    // let the check pass with nothing written.
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Rated, -1), 0) << "rated, in the stored encoding";
    const auto opened = Application::OpenedUrls();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=" + Application::identifier());
    // Seven returns, one past the threshold: if counting went on after the answer, the sixth would
    // reset the count and the seventh would leave it at 1, not 0.
    for (int i = 0; i < 7; ++i) goHome();
    this->StepSeconds(6.0);
    EXPECT_FALSE(m->RatingbarUI->activeSelf());
    EXPECT_EQ(Preferences::GetInt(PrefKeys::RateCount), 0);
}

using DinoFlowTest = TwinFlowTest<DinoMode>;

TEST_F(DinoFlowTest, PickingALevelSwapsTheMenuExitForSettingsAtOnce) {
    BuildFlow(1);
    for (const char* name : {"MMExit", "MMSetting", "HomeBtn", "ResetBtn"}) GameObject::Create(name);
    manager->MMExitBtn = GameObject::Find("MMExit");
    manager->MMSettingBtn = GameObject::Find("MMSetting");
    // Both buttons start in the opposite of the expected state, so each check below sees a real
    // change.
    manager->MMExitBtn->SetActive(true);
    manager->MMSettingBtn->SetActive(false);
    // No time is stepped before the checks: the swap has to happen inside the selection call,
    // ahead of the loading time.
    Select(0);
    EXPECT_FALSE(manager->MMExitBtn->activeSelf());
    EXPECT_TRUE(manager->MMSettingBtn->activeSelf());
}

// ---- locked levels and rewarded adverts --------------------------------------------------------

// Watches the offered rewarded advert to its reward and closes it.
template <class Fixture>
void WatchRewardedAd(Fixture& f) {
    // A failed ASSERT in here leaves only this helper, not the test that called it, so the
    // caller's later checks still run and may fail too.
    auto& net = HouseAdNetwork::Current();
    ASSERT_TRUE(net.overlay().showing) << "a rewarded advert is offered";
    // The overlay can be closed with its reward once its full duration has passed, hence the small
    // margin. The step after closing gives the result time to reach the code that stores it.
    f.StepSecondsPublic(net.overlay().duration + 0.1);
    ASSERT_TRUE(net.CloseOverlay());
    f.StepSecondsPublic(0.1);
}

class DinoLockTest : public TwinFlowTest<DinoMode> {
public:
    // WatchRewardedAd is a free function outside the fixture, so it steps time through this public
    // forwarder.
    void StepSecondsPublic(double s) { StepSeconds(s); }
};

// The first choice of a locked level offers the advert in place of opening it. The reward stores
// the unlock, and it takes a second choice to open the level.
TEST_F(DinoLockTest, ALockedLevelOpensAfterItsRewardAndStaysOpenForGood) {
    BuildFlow(2, {false, true}, true);
    Select(1);
    WatchRewardedAd(*this);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Locked("Dino", 1)), 1);
    EXPECT_FALSE(manager->levels[1]->activeSelf()) << "the reward alone opens nothing";
    Select(1);
    StepSeconds(2.1);
    EXPECT_TRUE(manager->levels[1]->activeSelf());
}

TEST_F(DinoLockTest, ARewardThatArrivesAfterTheSceneIsGoneIsStillStored) {
    BuildFlow(2, {false, true}, true);
    Select(1);
    // The advert network lives outside the scene: this reference is used again after Build has
    // destroyed the button that asked for the advert. The reward must therefore be stored by mode
    // and id, without touching the button.
    auto& net = HouseAdNetwork::Current();
    ASSERT_TRUE(net.overlay().showing);
    Ref<GameObject> oldButton = buttons[1];
    Build(1);  // the player has left: the old scene and its button are gone
    EXPECT_FALSE(oldButton);
    StepSeconds(net.overlay().duration + 0.1);
    ASSERT_TRUE(net.CloseOverlay());
    StepSeconds(0.1);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Locked("Dino", 1)), 1);
}

// ---- the phone-case flow -------------------------------------------------------------------------

class MobileCaseFlowTest : public CoinRig<MobileCaseMode> {
public:
    void StepSecondsPublic(double s) { StepSeconds(s); }

protected:
    // Each level button sits under a holder with the RewardBaseUnlock; the button carries the
    // selection lock, a first child and a second child with the coins text.
    void BuildFlow(int boards, std::vector<bool> holderLocked = {}, std::vector<bool> selectionOpen = {},
                   bool withAds = false) {
        Build(4, boards, {}, [=, this] {
            if (withAds) MakeAdManager();
            auto& m = manager;
            auto canvas = GameObject::Create("Canvas", {}, true);
            canvas->AddComponent<Canvas>();
            m->SelectionUI = GameObject::Create("SelectionUI", canvas->transform(), true);
            m->Gamepanel = GameObject::Create("Gamepanel", canvas->transform(), true);
            m->Gamepanel->SetActive(false);
            m->CoinsText = GameObject::Create("Sum", canvas->transform(), true)->AddComponent<Text>();
            m->Can = [](Ref<Transform> parent) { return GameObject::Create("CanCopy", parent); };
            for (auto& level : m->Levels) level->SetActive(false);
            auto list = GameObject::Create("Cases", m->SelectionUI->transform(), true);
            for (int b = 0; b < boards; ++b) {
                auto holder = GameObject::Create("Holder" + std::to_string(b), list->transform(), true);
                auto unlock = holder->AddComponent<GameWork::Scripts::RewardBaseUnlock>();
                unlock->modeId = "MobileCase";
                unlock->isManualIdSelect = true;
                unlock->id = b;
                // The two lists read in opposite senses: true here means locked, while true in
                // selectionOpen means open. Entries left out mean open in both, so an empty list
                // locks nothing.
                unlock->isLocked = b < int(holderLocked.size()) && holderLocked[std::size_t(b)];
                Ref<GameObject> button = GameObject::Create("Case" + std::to_string(b), holder->transform(), true);
                // Creation order decides child order, and the badge has to be the first child with
                // the coins text second. CoinsOn looks the text up by name, so it still finds it
                // after the badge is gone and the text has moved up.
                GameObject::Create("Badge", button->transform(), true);
                GameObject::Create("CoinsSlot", button->transform(), true)->AddComponent<Text>();
                auto lock = button->AddComponent<LockingScreenSlection>();
                lock->IsUnlockedItemTrue = b >= int(selectionOpen.size()) || selectionOpen[std::size_t(b)];
                buttons.push_back(button);
                // ButtonUI and Levels share their indices: entry b must be the button of level b,
                // or coins would show on the wrong button.
                m->ButtonUI.push_back(button);
            }
        });
        StepSeconds(withAds ? 0.8 : 0.0);
    }
    void Select(int index) {
        EventSystem::SetSelectedGameObject(buttons.at(std::size_t(index)));
        manager->selectionButtons(index);
    }
    // The coins text laid out as the button's second child (its first goes once the level is open).
    std::string CoinsOn(int b) const { return buttons[std::size_t(b)]->transform()->Find("CoinsSlot")->gameObject()->GetComponent<Text>()->text; }
    // BuildFlow appends and does not clear, so a test that builds twice must empty this list
    // first.
    std::vector<Ref<GameObject>> buttons;
};

// Levels 0 and 2 hold 4 and 6 coins and level 1 has no key, which gives the sum of 10. Two pops on
// level 2 later make its coins 8 and the sum 12.
TEST_F(MobileCaseFlowTest, TheChosenLevelSurvivesLeavingAndHomeReEnablesItsBoard) {
    Preferences::SetInt(PrefKeys::LevelCoins(0), 4);
    Preferences::SetInt(PrefKeys::LevelCoins(2), 6);
    BuildFlow(3);
    EXPECT_EQ(manager->CoinsText->text, "10");
    EXPECT_EQ(CoinsOn(2), "6");
    Select(2);
    // This mode opens its level between 1.4 and 1.6 s after the choice, sooner than the other two
    // modes.
    StepSeconds(1.4);
    EXPECT_FALSE(manager->Levels[2]->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(manager->Levels[2]->activeSelf());
    EXPECT_TRUE(board(2)->BG->activeSelf());
    EXPECT_EQ(MobileCaseManger::Instance.get()->coinsText->text, "6");
    EXPECT_EQ(MobileCase::Popit2DManager::level.get(), 2);

    // Leave for another scene and come back: the level is still the one chosen.
    Build(1);
    // The old buttons died with their scene. Without the clear, index 2 would still point at a
    // dead button and the new ones would start at 3.
    buttons.clear();
    BuildFlow(3);
    EXPECT_EQ(MobileCase::Popit2DManager::level.get(), 2);
    // No button is chosen this time: play goes straight to the level kept from the earlier visit.
    manager->StartToPlay();
    StepFrame();
    for (int i = 0; i < 2; ++i) InputQueue::Current().FingerDown(i, ScreenOf(i));
    StepFrame();
    for (int i = 0; i < 2; ++i) InputQueue::Current().FingerUp(i, ScreenOf(i));
    StepFrame();
    EXPECT_EQ(board(2)->count, 2);
    // Unlike Home in the other modes, this takes effect within the call, so the checks follow
    // without stepping time.
    manager->HomeButtonFun();
    EXPECT_EQ(board(2)->count, 0) << "home re-enables the board of that level";
    EXPECT_FALSE(manager->Levels[2]->activeSelf());
    EXPECT_EQ(manager->CoinsText->text, "12");
    EXPECT_EQ(CoinsOn(2), "8") << "the button's coins follow, with its first child gone";
    // A second call with no pops in between would show 24 if the sum were added to the old one.
    manager->HomeButtonFun();
    EXPECT_EQ(manager->CoinsText->text, "12") << "the sum is counted afresh";
}

// Here the holder is open and only the button's own lock is shut. Its reward both changes the live
// component and stores 1 under that lock's own key, a separate record from the holder's.
TEST_F(MobileCaseFlowTest, ALevelLockedOnlyByItsSelectionLockOpensThroughItsAdvert) {
    BuildFlow(2, {false, false}, {true, false}, true);
    Select(1);
    WatchRewardedAd(*this);
    EXPECT_TRUE(buttons[1]->GetComponent<LockingScreenSlection>()->IsUnlockedItemTrue);
    EXPECT_EQ(Preferences::GetInt(buttons[1]->GetComponent<LockingScreenSlection>()->key()), 1);
    Select(1);
    StepSeconds(1.6);
    EXPECT_TRUE(manager->Levels[1]->activeSelf());
}

TEST_F(MobileCaseFlowTest, ALockedHolderOffersItsAdvertAndABadChoiceOpensNothing) {
    // The reverse case: the holder of level 1 is locked and the empty list leaves both selection
    // locks open.
    BuildFlow(2, {false, true}, {}, true);
    Select(1);
    WatchRewardedAd(*this);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Locked("MobileCase", 1)), 1);
    EventSystem::SetSelectedGameObject(buttons[0]);
    // Called directly because Select(5) would throw on the missing button before reaching the
    // manager. Button 0 is selected, so only the index is wrong.
    manager->selectionButtons(5);
    EXPECT_TRUE(TestDriver::LogContains("there is no such level"));
    // Past this mode's opening time, so the selection screen still being up shows that neither the
    // reward nor the bad index opened a level.
    StepSeconds(1.6);
    EXPECT_TRUE(manager->SelectionUI->activeSelf());
}
