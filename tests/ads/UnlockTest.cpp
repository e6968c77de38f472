// Lock states and unlocks: RewardBaseUnlock keys and lock marks, LockingScreenSlection badges,
// LockedPopit, the scene purchase (spending from the stored coin total), CoinsManager, cois.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ads/CoinsManager.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "ads/LockedPopit.h"
#include "ads/LockingScreenSlection.h"
#include "ads/SelectionScreen.h"
#include "ads/cois.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"

using GameWork::Scripts::RewardBaseUnlock;

namespace {
// Drives the lock, purchase and coin components through small scenes built in code, then compares
// their fields, child objects and stored preferences. The two fixtures build the scenes and step a
// frame, so a component's start-up work is done before a test looks at it. Preferences are the
// state shared between steps: they outlive a scene load, so loading a second scene within one test
// stands for a later run of the game. Values that start-up reads must therefore be stored before
// the scene is built.
class Unlocks : public EngineFixture {
   protected:
    // A list of three entries of mode "Dino"; entry `which` gets the lock component.
    Ref<RewardBaseUnlock> Entry(bool sceneLocked, int which = 1) {
        Ref<RewardBaseUnlock> unlock;
        LoadTestScene([&] {
            auto list = GameObject::Create("Levels");
            for (int i = 0; i < 3; ++i) {
                auto e = GameObject::Create("Level" + std::to_string(i), list->transform());
                // The other entries stay bare and serve only to give the component its sibling
                // position, which becomes the number in its key: `which` 1 with mode "Dino" gives
                // "lockedDino1".
                if (i != which) continue;
                unlock = e->AddComponent<RewardBaseUnlock>();
                unlock->modeId = "Dino";
                unlock->isLocked = sceneLocked;
                unlock->scale = {0.5f, 0.5f, 1.0f};
                unlock->position = {0.2f, -0.1f, 0.0f};
                // The component calls this itself, passing its own transform as parent, so a mark
                // exists only if start-up found the entry locked.
                unlock->lockedObj = [](Ref<Transform> parent) { return GameObject::Create("Lock", parent); };
            }
        });
        // Start-up settles `isLocked` from the stored key and places the mark, so the returned
        // entry may differ from `sceneLocked`.
        StepFrame();
        return unlock;
    }
};
}  // namespace

// One rule for a stored lock, whoever reads it: 0 locks, any other stored value unlocks, and
// without a key the scene's value stands.
TEST_F(Unlocks, StoredKeyDecidesOverTheSceneValue) {
    struct Case {
        std::optional<int> stored;
        bool sceneLocked;
        bool locked;
    };
    for (auto c : {Case{std::nullopt, true, true}, Case{std::nullopt, false, false}, Case{0, false, true},
                   Case{1, true, false}, Case{2, true, false}, Case{7, true, false}, Case{-1, true, false}}) {
        SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing")
                                        << ", scene " << (c.sceneLocked ? "locked" : "unlocked"));
        // Clears the value left by the case before; otherwise a case with nothing stored could
        // read an old key instead of falling back to the scene.
        Preferences::DeleteAll();
        if (c.stored) Preferences::SetInt("lockedDino1", *c.stored);
        auto u = Entry(c.sceneLocked);
        EXPECT_EQ(u->key(), "lockedDino1");
        EXPECT_EQ(u->isLocked, c.locked);
        EXPECT_EQ(static_cast<bool>(u->lockMark()), c.locked);
        // The helper's third argument is the answer to give when no key is stored. It is phrased
        // as unlocked, hence the negation: a scene value of locked passes false.
        EXPECT_EQ(PrefKeys::IsUnlocked("Dino", 1, !c.sceneLocked), !c.locked) << "the key helper agrees";
    }
}

TEST_F(Unlocks, UnlockedLevelStoresTheKeyAndTheNextStartPlacesNoMark) {
    auto u = Entry(true);
    // Held from before the unlock, so the check below sees that this same object is switched off,
    // while a fresh start creates none at all.
    auto mark = u->lockMark();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->transform()->parent(), u->transform());
    EXPECT_EQ(mark->transform()->localScale(), glm::vec3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(mark->transform()->localPosition(), glm::vec3(0.2f, -0.1f, 0.0f));
    u->UnlockedLevel();
    EXPECT_FALSE(u->isLocked);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(Preferences::GetInt("lockedDino1"), 1);

    auto again = Entry(true);
    EXPECT_FALSE(again->isLocked);
    EXPECT_FALSE(again->lockMark());
}

TEST_F(Unlocks, EntriesOfOneModeAtOnePositionShareTheirKey) {
    // Position 2 makes the shared key "lockedDino2". The entry at position 0 reads "lockedDino0",
    // which nothing has written, so its scene value of locked stands.
    auto first = Entry(true, 2);
    first->UnlockedLevel();
    auto other = Entry(true, 2);  // another list of the same mode, same position
    EXPECT_FALSE(other->isLocked);
    auto manual = Entry(true, 0);
    EXPECT_TRUE(manual->isLocked) << "a different position keeps its own key";
}

TEST_F(Unlocks, CategoryItemsGetABadgeWhileLockedAndFewerThanThreeChildren) {
    // Three siblings cover the three outcomes. `plain` has one child and gains a badge as its
    // first child; `crowded` already has three, so it gets none yet stays locked; `open` starts
    // unlocked, drops its first child and stores its key. The keys join the parent's name and the
    // sibling position: "Cases0", "Cases1", "Cases2".
    Ref<LockingScreenSlection> plain, crowded, open;
    auto badge = [](Ref<Transform> parent) { return GameObject::Create("WatchAd", parent); };
    LoadTestScene([&] {
        auto cases = GameObject::Create("Cases");
        auto a = GameObject::Create("A", cases->transform());
        GameObject::Create("Picture", a->transform());
        plain = a->AddComponent<LockingScreenSlection>();
        plain->watchAdObj_tempprefab = badge;
        auto b = GameObject::Create("B", cases->transform());
        for (int i = 0; i < 3; ++i) GameObject::Create("Child" + std::to_string(i), b->transform());
        crowded = b->AddComponent<LockingScreenSlection>();
        crowded->watchAdObj_tempprefab = badge;
        auto c = GameObject::Create("C", cases->transform());
        GameObject::Create("Lock", c->transform());
        GameObject::Create("Picture", c->transform());
        open = c->AddComponent<LockingScreenSlection>();
        open->IsUnlockedItemTrue = true;
    });
    StepFrames(2);
    EXPECT_EQ(plain->key(), "Cases0");
    EXPECT_EQ(plain->transform()->GetChild(0)->gameObject()->name(), "WatchAd");
    EXPECT_EQ(crowded->transform()->childCount(), 3);
    EXPECT_FALSE(crowded->IsUnlockedItemTrue);
    EXPECT_EQ(open->transform()->childCount(), 1) << "an open item loses its first child";
    EXPECT_EQ(Preferences::GetInt("Cases2"), 1);

    // Opening removes the badge, so the picture is the first child again, and stores 1 under the
    // item's key.
    plain->OpenLockedItem_FromAdsORMarkete();
    EXPECT_TRUE(plain->IsUnlockedItemTrue);
    EXPECT_EQ(plain->transform()->GetChild(0)->gameObject()->name(), "Picture");
    EXPECT_EQ(Preferences::GetInt("Cases0"), 1);

    // Moved to another place, the item reads another key: the stored unlock no longer applies.
    Ref<LockingScreenSlection> moved;
    LoadTestScene([&] {
        auto cases = GameObject::Create("Cases");
        // Takes position 0, which pushes the item to position 1. "Cases0" holds 1 by now, but
        // "Cases1" was never unlocked, because `crowded` stayed locked.
        GameObject::Create("Spacer", cases->transform());
        auto a = GameObject::Create("A", cases->transform());
        moved = a->AddComponent<LockingScreenSlection>();
    });
    StepFrame();
    EXPECT_EQ(moved->key(), "Cases1");
    EXPECT_FALSE(moved->IsUnlockedItemTrue);
}

TEST_F(Unlocks, LockedPopitHidesItsMarkOnlyFromTheNextEnabling) {
    Ref<LockedPopit> p;
    Ref<GameObject> mark;
    LoadTestScene([&] {
        auto button = GameObject::Create("Board3");
        mark = GameObject::Create("Lock", button->transform());
        p = button->AddComponent<LockedPopit>();
        p->showAd = false;
    });
    StepFrame();
    // With `showAd` false the item counts as unlocked after its first frame, yet the mark is still
    // visible. Only switching the object off and on again hides it.
    EXPECT_TRUE(p->IsUnlockedItemTrue);
    EXPECT_TRUE(mark->activeSelf());
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_FALSE(mark->activeSelf());
}

namespace {
class Purchases : public EngineFixture {
   protected:
    void Build(int buttons = 3, std::vector<int> scenes = {}) {
        LoadTestScene([&, buttons, scenes] {
            screen = GameObject::Create("Selection")->AddComponent<SelectionScreen>();
            for (int i = 0; i < buttons; ++i) {
                auto b = GameObject::Create("Scene" + std::to_string(i + 1));
                // Child order matters: the icon fills index 0 so that the coin label is child 1
                // and the bought sign child 2, which is how the screen and the tests reach them.
                GameObject::Create("Icon", b->transform());
                auto label = GameObject::Create("Coins", b->transform());
                label->AddComponent<Text>();
                auto bought = GameObject::Create("Bought", b->transform());
                bought->SetActive(false);
                screen->Buttons.push_back(b);
            }
            screen->CoinsText = GameObject::Create("Total")->AddComponent<Text>();
            // Left empty, the button at index i shows the coins of scene i + 1; otherwise entry i
            // names the scene whose coins button i shows.
            screen->buttonScenes = scenes;
        });
        StepFrame();
    }
    std::string Label(int button) {
        return screen->Buttons[std::size_t(button)]->transform()->GetChild(1)->gameObject()->GetComponent<Text>()->text;
    }
    Ref<SelectionScreen> screen;
};
}  // namespace

TEST_F(Purchases, ShowsPerSceneCoinsAndTheirSum) {
    // "Coins2" is left unset and counts as 0, so the sum is 120 + 0 + 30 = 150.
    Preferences::SetInt("Coins1", 120);
    Preferences::SetInt("Coins3", 30);
    Build();
    EXPECT_EQ(screen->CoinsText->text, "150");
    EXPECT_EQ(screen->Buttons[0]->transform()->GetChild(1)->gameObject()->GetComponent<Text>()->text, "120");
    EXPECT_EQ(screen->Buttons[1]->transform()->GetChild(1)->gameObject()->GetComponent<Text>()->text, "0");
}

TEST_F(Purchases, BuyingSpendsFromTheStoredTotal) {
    struct Case {
        int stored;
        int perScene;
        bool bought;
        int after;
    };
    // A scene costs 1000, taken from "Coins" alone. 999 is one short and 1000 is just enough,
    // leaving 0. The last case has 4000 on screen but pays from the stored 1200, leaving 200.
    for (auto c : {Case{999, 0, false, 999}, Case{1000, 0, true, 0}, Case{5000, 300, true, 4000},
                   Case{1200, 4000, true, 200}}) {
        // Without this, "Scene2" from an earlier case would still mark the scene as bought and the
        // next purchase would be refused.
        Preferences::DeleteAll();
        Preferences::SetInt("Coins", c.stored);
        Preferences::SetInt("Coins1", c.perScene);
        Build();
        screen->Purchase(2);
        EXPECT_EQ(Preferences::GetInt("Scene2"), c.bought ? 1 : 0) << c.stored;
        EXPECT_EQ(Preferences::GetInt("Coins"), c.after)
            << c.stored << " with " << c.perScene << " on screen";
        auto button = screen->Buttons[2]->transform();
        EXPECT_EQ(button->GetChild(1)->gameObject()->activeSelf(), !c.bought);
        EXPECT_EQ(button->GetChild(2)->gameObject()->activeSelf(), c.bought);
        EXPECT_EQ(screen->CoinsText->text, std::to_string(c.perScene)) << "the label keeps its value";
        screen->Purchase(2);  // a second purchase of the same scene is refused
        // The 5000 case carries this check: its remaining 4000 could pay again, so only the bought
        // mark stops a second charge. The other cases have less than 1000 left.
        EXPECT_EQ(Preferences::GetInt("Coins"), c.after);
    }
}

TEST_F(Purchases, EachButtonShowsTheCoinsOfTheSceneItOpensAndAReadRecountsThem) {
    Preferences::SetInt("Coins1", 500);  // not one of these scenes
    Preferences::SetInt("Coins12", 40);
    Preferences::SetInt("Coins10", 2);
    Build(2, {12, 10});
    EXPECT_EQ(Label(0), "40");
    EXPECT_EQ(Label(1), "2");
    EXPECT_EQ(screen->CoinsText->text, "42");
    Preferences::SetInt("Coins10", 5);
    // Called twice to expose a running sum: the right total is 40 + 5 = 45, whereas adding to the
    // earlier 42 would give 87 and then 132.
    screen->InitLevel();
    screen->InitLevel();
    EXPECT_EQ(screen->coinsShown(), 45) << "a second read counts afresh, it does not add";
    EXPECT_EQ(Label(1), "5");
}

TEST_F(Purchases, ASceneBoughtInAnEarlierRunShowsBought) {
    Preferences::SetInt("Coins", 1500);
    Build();
    screen->Purchase(1);
    // The new screen has only the preferences to go on: "Scene1" marks button 1 as bought, and
    // "Coins" holds the 500 left from 1500.
    Build();  // the screen again, as after a restart
    auto button = screen->Buttons[1]->transform();
    EXPECT_FALSE(button->GetChild(1)->gameObject()->activeSelf());
    EXPECT_TRUE(button->GetChild(2)->gameObject()->activeSelf());
    EXPECT_TRUE(screen->Buttons[0]->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(Preferences::GetInt("Coins"), 500);
}

TEST_F(Purchases, AMissingButtonBuysNothing) {
    Preferences::SetInt("Coins", 3000);
    Build(2);
    // 3000 would cover the price, so the refusal comes from index 5 lying beyond the two buttons.
    // Neither the total nor the scene's key may be written.
    screen->Purchase(5);
    EXPECT_EQ(Preferences::GetInt("Coins"), 3000);
    EXPECT_FALSE(Preferences::HasKey("Scene5"));
}

TEST_F(Unlocks, CoinsManagerKeepsTheLastCallbackAndTheNewestManager) {
    Ref<CoinsManager> a, b;
    LoadTestScene([&] {
        a = GameObject::Create("A")->AddComponent<CoinsManager>();
        b = GameObject::Create("B")->AddComponent<CoinsManager>();
    });
    // `b` is created after `a` and takes over the shared instance.
    EXPECT_EQ(CoinsManager::INSTANCE, b);
    int first = 0, second = 0;
    CoinsManager::INSTANCE->GiveCoinsCallBackFun([&] { ++first; });
    CoinsManager::INSTANCE->GiveCoinsCallBackFun([&] { ++second; });
    // Setting a callback replaces the one before instead of chaining to it, so a single completion
    // runs just the second.
    CoinsManager::INSTANCE->completeCallBack()();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Unlocks, CoinFliesToItsTargetAndGoesAway) {
    Ref<cois> coin;
    Ref<GameObject> target;
    LoadTestScene([&] {
        coin = GameObject::Create("Coin")->AddComponent<cois>();
        coin->transform()->SetLocalScale({3, 3, 3});
        target = GameObject::Create("Purse");
        target->transform()->SetPosition({4, 2, 0});
    });
    StepFrame();
    // Start-up resets the scale to 1, whatever the scene gave it; the 3 set above makes that
    // visible.
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(1.0f));
    coin->targetPosTransForm = target->transform();
    coin->IsMovECoins = true;
    StepSeconds(0.5);
    float mid = glm::distance(coin->transform()->position(), target->transform()->position());
    EXPECT_GT(mid, 0.01f);
    // The coin starts about 4.47 units away (the length of (4, 2)). Half a second in, it must be
    // nearer than that but not yet there, so it glides and does not jump.
    EXPECT_LT(mid, glm::length(glm::vec3(4, 2, 0)));
    ASSERT_TRUE(StepUntil([&] { return !coin || !coin->IsMovECoins; }, 10.0));
    // This reference does not keep the object alive: it turns false once the object is destroyed,
    // which the last check relies on. The 1.1 seconds leave a little room over the one-second
    // delay.
    auto go = coin->gameObject();
    StepSeconds(1.1);
    EXPECT_FALSE(go) << "removed a second after arriving";
}
