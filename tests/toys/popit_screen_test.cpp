// PopIt: the 3D pop-it screen's flow: choosing a toy behind the curtain `Can`, theme changes and
// going home, and the toys behind a rewarded advert.
#include "ToyTestRig.h"
#include "game_support/HouseAdManager.h"
#include "kit/ArtKit.h"
#include "platform/ads/HouseAdNetwork.h"
#include "toys/OwnColorSelection.h"
#include "toys/PopIt.h"
#include "toys/TwoSidedBlendShapes.h"

namespace {

// A small copy of the screen holds the menu objects, the in-game buttons and two toys. The tests
// choose a toy, step past the curtain's delay and then check which objects show and which
// materials the toy wears. Build must run first in every test, as it fills popit and the toys. A
// curtain is counted each time the screen asks for one, so cans shows how often it came down.
class PopItScreen : public ToyTestRig {
protected:
    void Build(bool withAds = false, bool withMats = true) {
        BuildToyScene([this, withAds, withMats] {
            if (withAds) MakeHouseAdManager();
            popit = GameObject::Create("PopIt")->AddComponent<PopIt>();
            popit->BGPlane = ToyRig::MakeBackdrop(nullptr);
            // Without materials both lists stay empty, so the screen has no colour or background
            // to choose from.
            if (withMats) {
                popit->BGMats = ArtKit::BackdropTints();
                popit->PopMats = ArtKit::ToyColours();
            }
            popit->SelectionUI = GameObject::Create("SelectionUI");
            popit->Tittle = GameObject::Create("Tittle");
            popit->Home = GameObject::Create("Home");
            popit->ThemeButton = GameObject::Create("ThemeButton");
            popit->Home->SetActive(false);
            popit->ThemeButton->SetActive(false);
            popit->Can = [this](Ref<Transform> parent) {
                ++cans;
                return GameObject::Create("Can", parent);
            };
            for (int i = 0; i < 2; ++i) {
                auto recipe = RowTray(2, true);
                recipe.name = "Toy" + std::to_string(i);
                auto tray = ToyRig::MakeTray(recipe);
                auto toy = tray.root->AddComponent<TwoSidedBlendShapes>();
                toy->Rotatable = tray.rotatable;
                toy->Main = tray.body;
                toy->FrontParent = tray.front;
                toy->BackParent = tray.back;
                // Only toy 1 has colours of its own, so toy 0 shows what the theme does and toy 1
                // shows the exception to it.
                if (i == 1) tray.root->AddComponent<OwnColorSelection>()->shapMats = {ArtKit::ToyColours()[6]};
                tray.root->SetActive(false);
                popit->Levels.push_back(tray.root);
            }
        });
        // The advert has to be loaded before a test asks for it.
        if (withAds) StepSeconds(0.8);  // the ads load
    }
    Ref<TwoSidedBlendShapes> Toy(int i) { return popit->Levels[std::size_t(i)]->GetComponent<TwoSidedBlendShapes>(); }
    // All four objects must agree. A false result therefore means that at least one differs, not
    // that the menu is fully back.
    bool Playing() const {
        return !popit->SelectionUI->activeSelf() && !popit->Tittle->activeSelf() && popit->Home->activeSelf() &&
               popit->ThemeButton->activeSelf();
    }
    Ref<PopIt> popit;
    int cans = 0;
};

TEST_F(PopItScreen, AChosenToyShowsOneAndAHalfSecondsAfterItsCurtainColoured) {
    Build();
    popit->selectionButtons(1);
    EXPECT_EQ(cans, 1);
    // 1.45 s falls just short of the 1.5 s delay and the 0.1 s below takes it to 1.55, so the toy
    // must appear between the two checks.
    StepSeconds(1.45);
    EXPECT_FALSE(popit->Levels[1]->activeSelf());
    EXPECT_FALSE(Playing());
    StepSeconds(0.1);
    EXPECT_TRUE(popit->Levels[1]->activeSelf());
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Toy(1)->Main->material(), ArtKit::ToyColours()[6]) << "the toy's own colours win";
    EXPECT_FALSE(popit->Levels[0]->activeSelf());
}

TEST_F(PopItScreen, EveryFourthThemeChangeAndEveryFourthReturnHomeBringsTheCurtain) {
    struct Case {
        const char* what;
        // Both actions take no arguments and return nothing, so one member pointer lets the same
        // loop drive either.
        void (PopIt::*op)();
    };
    for (auto c : {Case{"theme", &PopIt::ThemeChange}, Case{"home", &PopIt::HomeButtonFun}}) {
        // Built again for each action, so the home round starts on a new PopIt and not on the one
        // the theme round used.
        Build();
        popit->selectionButtons(0);
        StepSeconds(1.6);
        // Choosing the toy has already brought down one curtain, which must not count towards the
        // eight calls.
        cans = 0;
        std::vector<int> after;
        for (int i = 0; i < 8; ++i) {
            (popit.get()->*c.op)();
            after.push_back(cans);
        }
        // Calls 4 and 8 bring the curtain, so the running total becomes 1 at index 3 and 2 at
        // index 7.
        EXPECT_EQ(after, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2})) << c.what;
    }
}

TEST_F(PopItScreen, ThemeChangesRecolourTheToyAndTheBackground) {
    Build();
    popit->selectionButtons(0);
    StepSeconds(1.6);
    popit->ThemeChange();
    ASSERT_TRUE(popit->BGPlane->material());
    // MatAsign says which colour the screen picked, so the check holds whichever one it is.
    EXPECT_EQ(Toy(0)->Main->material(), popit->PopMats[std::size_t(popit->MatAsign)]);
}

TEST_F(PopItScreen, WithoutMaterialsTheToyStillStartsInItsOwnColours) {
    Build(false, false);
    // Kept to show that neither starting the toy nor changing the theme replaces the material it
    // was built with.
    auto before = Toy(0)->Main->material();
    popit->selectionButtons(0);
    StepSeconds(1.6);
    popit->ThemeChange();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Toy(0)->Main->material(), before);
}

TEST_F(PopItScreen, HomeWithTheBackUpBringsTheToyBackFrontUpAndRaised) {
    Build();
    popit->selectionButtons(0);
    StepSeconds(1.6);
    PressAll(Toy(0)->Front);
    StepSeconds(1.6);
    // Stops here if the toy has not turned, since the checks below would then prove nothing about
    // coming home with the back up.
    ASSERT_FALSE(Toy(0)->isFront);
    // Leaves a back bubble freshly pressed, so going home has to deal with a side that is only
    // partly done.
    Hold(Toy(0)->Back[0]->gameObject(), 1);
    popit->HomeButtonFun();
    EXPECT_FALSE(popit->Levels[0]->activeSelf());
    EXPECT_TRUE(popit->SelectionUI->activeSelf());

    popit->selectionButtons(0);
    StepSeconds(1.6);
    auto toy = Toy(0);
    EXPECT_TRUE(toy->isFront);
    // The angle of the whole rotation is measured, so a tilt left on any axis would show, not just
    // an unfinished flip.
    EXPECT_NEAR(glm::angle(toy->Rotatable->rotation()), 0.0f, 1e-3f);
    for (auto& b : toy->Front) EXPECT_TRUE(TakesTouches(b) && Weight(b) == 0.0f);
    for (auto& b : toy->Back) EXPECT_FALSE(TakesTouches(b));
    // Plays the reopened toy through a full side, because presses still counted from the earlier
    // round could upset the moment it turns.
    PressAll(toy->Front);
    StepSeconds(1.6);
    EXPECT_FALSE(toy->isFront) << "its first finished side turns it to the back";
}

// Each test's engine starts the ad manager's class-wide gates afresh.
using RewardedToy = PopItScreen;

TEST_F(RewardedToy, AWatchedAdvertStoresTheFlagAndStartsTheToy) {
    Build(true);
    popit->SelectRewardedButton(1);
    EXPECT_EQ(cans, 1);
    auto& net = HouseAdNetwork::Current();
    EXPECT_FALSE(net.overlay().showing) << "the curtain first";
    StepSeconds(1.6);
    ASSERT_TRUE(net.overlay().showing) << "then the rewarded advert";
    EXPECT_FALSE(Playing());
    // Waits out the advert's full length plus a little, so that closing it counts as having
    // watched it.
    StepSeconds(net.overlay().duration + 0.1);
    ASSERT_TRUE(net.CloseOverlay());
    // The reward is looked for one frame after the advert closes.
    StepFrame();
    EXPECT_EQ(Preferences::GetInt("Rewarded1"), 1);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(popit->Levels[1]->activeSelf());
    EXPECT_EQ(popit->num, 1);

    // Next time the flag opens it straight away, with no advert.
    popit->HomeButtonFun();
    popit->SelectRewardedButton(1);
    // Long enough for the curtain only. An advert would still be showing at this point and, as in
    // the first round, the toy would not have started.
    StepSeconds(1.6);
    EXPECT_TRUE(Playing());
}

TEST_F(RewardedToy, WithoutAnAdManagerALockedToyStaysShut) {
    Build(false);
    popit->SelectRewardedButton(1);
    // Longer than the curtain's 1.5 s, so the toy is refused and not merely late.
    StepSeconds(2.0);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(Preferences::GetInt("Rewarded1"), 0);
}

}  // namespace
