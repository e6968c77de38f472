// TwoSidedBlendShapes: the turn over and back, the resets that must leave it front up, the tray
// that cannot turn, re-colouring and OwnColorSelection.
#include "ToyTestRig.h"
#include "kit/ArtKit.h"
#include "toys/OwnColorSelection.h"
#include "toys/TwoSidedBlendShapes.h"

namespace {

// Fixture for the two-sided tray tests: MakeToy builds a wired toy, while TurnAngle and All read
// back how far it has turned and the state of a whole side.
class TwoSided : public ToyTestRig {
protected:
    // Builds the tray and hooks its parts to the component while the scene is set up. `twoSided`
    // shapes the tray and `rotatable` sets only the toy's own flag, so a test can make the two
    // disagree.
    Ref<TwoSidedBlendShapes> MakeToy(int n, bool twoSided = true, bool rotatable = true) {
        Ref<TwoSidedBlendShapes> toy;
        BuildToyScene([&] {
            auto tray = ToyRig::MakeTray(RowTray(n, twoSided));
            toy = tray.root->AddComponent<TwoSidedBlendShapes>();
            toy->Rotatable = tray.rotatable;
            toy->Main = tray.body;
            toy->FrontParent = tray.front;
            toy->BackParent = tray.back;
            toy->isRotatable = rotatable;
        });
        return toy;
    }
    // Measures how far the rotation is from none, in degrees: near 0 the front is up, near 180 the
    // back is. The axis is not part of the answer.
    static float TurnAngle(const Ref<TwoSidedBlendShapes>& toy) {
        return glm::degrees(glm::angle(toy->Rotatable->rotation()));
    }
    // Compares weights exactly, so a bubble still animating fails the check; an empty side passes.
    static bool All(const std::vector<Ref<SkinnedMeshRenderer>>& side, float weight, bool touches) {
        for (auto& b : side)
            if (Weight(b) != weight || TakesTouches(b) != touches) return false;
        return true;
    }
};

TEST_F(TwoSided, ADoneSideTurnsOverHalfASecondLaterInOneSecondAndTheOtherSidePresses) {
    auto toy = MakeToy(10);
    ASSERT_EQ(toy->total, 10);
    EXPECT_TRUE(All(toy->Back, 0.0f, false)) << "the back takes no touches while it faces away";
    PressAll(toy->Front);
    EXPECT_TRUE(toy->IsInvoking(&TwoSidedBlendShapes::Rotate));
    // Still 0.05 s short of the half-second wait; the next step goes to 0.55 s, just past the
    // start of the turn.
    StepSeconds(0.45);
    EXPECT_FALSE(TakesTouches(toy->Back[0]));
    StepSeconds(0.1);
    EXPECT_TRUE(All(toy->Back, 0.0f, true)) << "the back comes on as the turn starts";
    EXPECT_EQ(toy->count, 0);
    EXPECT_FALSE(toy->isFront);
    // About 1.05 s after the presses, near the middle of a turn that runs from 0.5 s to 1.5 s,
    // hence the wide angle limits.
    StepSeconds(0.5);
    EXPECT_GT(TurnAngle(toy), 20.0f) << "mid-turn";
    EXPECT_LT(TurnAngle(toy), 170.0f) << "mid-turn";
    EXPECT_EQ(Weight(toy->Front[0]), 100.0f) << "the front stays pressed while it turns away";
    StepSeconds(0.55);
    EXPECT_NEAR(TurnAngle(toy), 180.0f, 0.5f);
    EXPECT_TRUE(All(toy->Front, 0.0f, false)) << "raised again once out of sight, and off";

    PressAll(toy->Back);
    // Ten front and ten back presses at one coin each make 20.
    EXPECT_EQ(Preferences::GetInt("Coins0"), 20);
    // Covers the 0.5 s wait and the 1 s turn back, with 0.1 s to spare.
    StepSeconds(1.6);
    EXPECT_TRUE(toy->isFront);
    EXPECT_NEAR(TurnAngle(toy), 0.0f, 0.5f);
    EXPECT_TRUE(All(toy->Back, 0.0f, false)) << "raised again, off until the next turn";
    EXPECT_TRUE(All(toy->Front, 0.0f, true));
}

// Each moment gets a toy of its own: 0.2 s falls in the wait, 0.9 s is 0.4 s into the turn, and
// 1.45 s is 0.05 s before its end.
TEST_F(TwoSided, AResetInsideTheTurnsSecondAndAHalfLeavesItFrontUpWithOnlyTheFrontLive) {
    // Reset while the turn waits, mid-turn, and just as it ends.
    for (double after : {0.2, 0.9, 1.45}) {
        auto toy = MakeToy(4);
        PressAll(toy->Front);
        StepSeconds(after);
        toy->Reset();
        // Longer than the whole 1.5 s sequence, so a wait or turn that outlived the reset would
        // have shown its effect by now.
        StepSeconds(2.0);
        EXPECT_TRUE(toy->isFront) << after;
        EXPECT_NEAR(TurnAngle(toy), 0.0f, 0.5f) << after;
        EXPECT_TRUE(All(toy->Front, 0.0f, true)) << after;
        EXPECT_TRUE(All(toy->Back, 0.0f, false)) << after;
        // Its next finished side turns it over as usual.
        PressAll(toy->Front);
        StepSeconds(1.7);
        EXPECT_FALSE(toy->isFront) << after;
        EXPECT_NEAR(TurnAngle(toy), 180.0f, 0.5f) << after;
    }
}

TEST_F(TwoSided, AResetDuringAPressAnimationLeavesTheBubbleRaised) {
    auto toy = MakeToy(4);
    // Three frames start the press without finishing it. The twelve after the reset give a press
    // animation that was not stopped time to push the weight up again.
    Hold(toy->Front[0]->gameObject(), 3);
    toy->Reset();
    StepFrames(12);
    EXPECT_EQ(Weight(toy->Front[0]), 0.0f);
    EXPECT_TRUE(TakesTouches(toy->Front[0]));
}

TEST_F(TwoSided, ATrayThatCannotTurnSpringsBackInPlace) {
    struct Case {
        const char* what;
        bool twoSided, rotatable;
    };
    // Either condition alone must stop the turn: a tray with a back but the flag off, and the flag
    // on with no back to show.
    for (auto c : {Case{"not rotatable", true, false}, Case{"rotatable without a back", false, true}}) {
        auto toy = MakeToy(3, c.twoSided, c.rotatable);
        PressAll(toy->Front);
        StepSeconds(0.6);
        EXPECT_TRUE(toy->isFront) << c.what;
        EXPECT_NEAR(TurnAngle(toy), 0.0f, 0.01f) << c.what;
        EXPECT_TRUE(All(toy->Front, 0.0f, true)) << c.what;
        EXPECT_EQ(toy->count, 0) << c.what;
    }
}

TEST_F(TwoSided, SetMaterialColoursBodyAndBothSidesUnlessTheToyKeepsItsOwn) {
    auto toy = MakeToy(3);
    auto mat = ArtKit::ToyColours()[3];
    toy->SetMaterial(mat);
    EXPECT_EQ(toy->Main->material(), mat);
    EXPECT_EQ(toy->Front[2]->material(), mat);
    EXPECT_EQ(toy->Back[2]->material(), mat);
    EXPECT_TRUE(LogContains("Mats"));
    // With this flag set, the second colour must not reach the body, which keeps the material from
    // the first call.
    toy->isVarnel = true;
    toy->SetMaterial(ArtKit::ToyColours()[4]);
    EXPECT_EQ(toy->Main->material(), mat);
}

TEST_F(TwoSided, OwnColoursPickANewOneEachTimeWhenThereIsOne) {
    auto toy = MakeToy(3);
    auto own = toy->gameObject()->AddComponent<OwnColorSelection>();
    own->SetRandomMaterial();  // no colours of its own: the toy keeps what it has
    EXPECT_EQ(own->prevMatIndex, -1);

    // With a single colour a repeat cannot be avoided, so the draw must accept it and not keep
    // looking for another.
    own->shapMats = {ArtKit::ToyColours()[0]};
    for (int i = 0; i < 3; ++i) {
        own->SetRandomMaterial();
        EXPECT_EQ(toy->Main->material(), ArtKit::ToyColours()[0]);
    }
    own->shapMats = {ArtKit::ToyColours()[0], ArtKit::ToyColours()[1]};
    int previous = own->matIndex;
    // With two colours, ten draws all match the last one with chance 1/1024, so a picker that gave
    // up after ten tries would repeat about five times in 5000 rounds.
    for (int i = 0; i < 5000; ++i) {  // ten draws repeat the last colour about once in a thousand
        own->SetRandomMaterial();
        ASSERT_NE(own->matIndex, previous) << "the same colour twice in a row, at draw " << i;
        previous = own->matIndex;
        EXPECT_EQ(toy->Main->material(), own->shapMats[std::size_t(own->matIndex)]);
    }
}

}  // namespace
