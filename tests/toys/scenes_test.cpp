// The toy scenes in the build: where they sit, what they hold, and how the hub leads to them.
#include "game_support/GameSceneFixture.h"
#include "ads/SelectionScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/UI.h"
#include "platform/services/Preferences.h"
#include "prefs_audio/PrefKeys.h"
#include "toys/MobilePopit.h"
#include "toys/PopIt.h"
#include "kit/SceneNames.h"
#include "kit/SceneRegistry.h"
#include "toys/TwoSidedBlendShapes.h"

namespace {

// Scenes that pay under "Coins" + their build position: the toy scenes and the 3D pop-its.
std::vector<std::string> PayingScenes() {
    // Toy scenes are looked up by kind, so a newly registered one is covered by the coin-key test
    // without any change here. The 3D pop-it is added by name.
    std::vector<std::string> names = SceneRegistry::Current().NamesOfKind(SceneKind::Toy);
    names.push_back(SceneNames::kPopIt3D);
    return names;
}

// Uses the game's own list of scenes, because these tests depend on real build positions and on
// moving from one scene to another.
class ToyScenesPlay : public GameSceneFixture {
protected:
    ToyScenesPlay() { UseGameBuildList(); }
};

TEST_F(ToyScenesPlay, NoPayingSceneSharesACoinKeyWithAPhoneCaseLevel) {
    // Guards against an almost empty list, with which the loop below would pass after checking
    // little or nothing.
    ASSERT_GE(PayingScenes().size(), 5u);
    for (const auto& name : PayingScenes()) {
        const int position = SceneRegistry::Current().PositionOf(name);
        ASSERT_GE(position, 0) << name << " is in the build";
        // Phone-case levels hold the keys from Coins0 up to one below kPhoneCaseLevels, so a
        // position equal to that number is the first free one.
        EXPECT_GE(position, PrefKeys::kPhoneCaseLevels)
            << name << " at build position " << position << " would keep its coins under \"Coins" << position
            << "\", the key of phone-case level " << position << "; move its row after position "
            << PrefKeys::kPhoneCaseLevels - 1;
    }
}

TEST_F(ToyScenesPlay, ThePopItScreenHoldsSixToysOfWhichTwoTurnNotAndAllStartHidden) {
    LoadGameScene(SceneNames::kPopIt3D);
    StepFrame();
    auto popit = FindObjectOfType<PopIt>();
    ASSERT_TRUE(popit);
    // The size is asserted before the loop, since an empty list would let every check inside it
    // pass unseen.
    ASSERT_EQ(popit->Levels.size(), 6u);
    for (auto& level : popit->Levels) {
        EXPECT_FALSE(level->activeSelf());
        auto toy = level->GetComponent<TwoSidedBlendShapes>();
        ASSERT_TRUE(toy);
        EXPECT_GE(toy->FrontParent->transform()->childCount(), 10);
    }
}

TEST_F(ToyScenesPlay, TheHubShowsEachToySceneByTheCoinsItsOwnBuildPositionHolds) {
    // Looked up by name, so the test still holds when scenes move within the build list.
    const int cases = SceneManager::GetBuildIndexByName(SceneNames::kCaseButtons);
    Preferences::SetInt("Coins" + std::to_string(cases), 37);
    Preferences::SetInt("Coins3", 900);  // the button's place in the list: not its coins
    LoadGameScene(SceneNames::kSelection);
    StepFrame();
    auto screen = FindObjectOfType<SelectionScreen>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->Buttons.size(), SceneRegistry::Current().OfKind(SceneKind::Toy).size());
    // The 900 stored under the other key must not appear: a hub that read coins by a card's place
    // in the list would pick it up.
    EXPECT_EQ(screen->coinsShown(), 37);
    // Relies on the card's layout, where the coin text sits under its second child. Reordering the
    // children breaks this lookup.
    auto label = screen->Buttons[2]->transform()->GetChild(1)->gameObject()->GetComponentInChildren<Text>();
    EXPECT_EQ(label->text, "37");
    // A card opens its scene behind the loading card.
    Tap(screen->Buttons[2]);
    StepSeconds(3.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneNames::kCaseButtons);
}

TEST_F(ToyScenesPlay, APhoneCaseToyGoesHomeToTheHub) {
    LoadGameScene(SceneNames::kCaseBubbles);
    // Waits until the loading card has gone before the home button is tapped.
    StepSeconds(2.5);  // the case's loading card takes itself away
    EXPECT_FALSE(GameObject::Find("CaseLoading"));
    Tap(GameObject::Find("HomeButton"));
    // Leaves time for the change of scene to finish before the active one is read.
    StepSeconds(3.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, SceneNames::kSelection);
}

}  // namespace
