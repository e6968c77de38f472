// ButtonWalaMobile: push buttons that stay in while the primary pointer holds them.
#include "ToyTestRig.h"
#include "kit/ArtKit.h"
#include "toys/ButtonWalaMobile.h"

namespace {

// Each test notes a button's resting depth, drives the pointer, steps frames and compares the new
// depth with that note, along with the coins, haptics or sounds the press left behind. The toy,
// buttons and body are filled in while the scene is built, so they can be used only once SetUp has
// run.
class ButtonCase : public ToyTestRig {
protected:
    void SetUp() override {
        BuildToyScene([this] {
            auto c = ToyRig::MakeButtonCase("Case", {3.0f, 5.0f}, {{-0.6f, 0.5f}, {0.6f, 0.5f}}, 0.35f,
                                            ArtKit::ToyColours()[0], {});
            toy = c.root->AddComponent<ButtonWalaMobile>();
            // The tests expect a held button at exactly its rest depth plus this 0.12, so the two
            // numbers have to change together.
            toy->buttonYPosition = 0.12f;
            buttons = c.buttons;
            body = c.body->gameObject();
            // The body takes touches too (tag other than "button").
            body->AddComponent<BoxCollider>()->size = {3.0f, 5.0f, 0.3f};
        });
    }
    // Local z is read so that the figure is the button's travel within its parent. The index is
    // not range-checked: only 0 and 1 exist here.
    float Depth(int i) const { return buttons[std::size_t(i)]->transform()->localPosition().z; }
    Ref<ButtonWalaMobile> toy;
    std::vector<Ref<GameObject>> buttons;
    Ref<GameObject> body;
};

TEST_F(ButtonCase, AButtonGoesInWhileHeldAndComesBackWhenLiftedEvenAfterSlidingOff) {
    const float rest = Depth(0);
    driver().MouseDown(ScreenPointOf(buttons[0]));
    StepFrame();
    EXPECT_NEAR(Depth(0), rest + 0.12f, 1e-5f) << "in along its forward, into the case";
    EXPECT_EQ(Preferences::GetInt("Coins0"), 1);
    EXPECT_EQ(HapticCount(HapticKind::Transient), 1u);
    EXPECT_EQ(PlayCount("pop1"), 0) << "push buttons make no pop";
    // The pointer stays down as it slides and is lifted over button 1, so button 0 comes back
    // because the hold ended, not because the pointer left it.
    driver().MouseMove(ScreenPointOf(buttons[1]));
    StepFrames(5);
    EXPECT_NEAR(Depth(0), rest + 0.12f, 1e-5f) << "held in";
    EXPECT_NEAR(Depth(1), rest, 1e-5f) << "sliding onto another pushes nothing";
    driver().MouseUp(ScreenPointOf(buttons[1]));
    StepFrame();
    EXPECT_NEAR(Depth(0), rest, 1e-5f);
    // With its collider left off, the button could not be hit by the second press below.
    EXPECT_TRUE(buttons[0]->GetComponent<BoxCollider>()->enabled());
    // Pressed again: another coin.
    driver().MouseDown(ScreenPointOf(buttons[0]));
    StepFrame();
    EXPECT_EQ(Preferences::GetInt("Coins0"), 2);
}

TEST_F(ButtonCase, TheCaseBodyAndSecondFingersMoveNothing) {
    const float rest = Depth(0);
    driver().MouseDown(ScreenPointOf(body) + glm::vec2(0, -150));
    StepFrame();
    driver().MouseUp(ScreenPointOf(body) + glm::vec2(0, -150));
    StepFrame();
    // Fingers other than the primary pointer (the mouse leads here) do not push buttons.
    driver().TouchDown(3, ScreenPointOf(buttons[0]));
    StepFrames(2);
    // Nothing is checked between the tap on the body and the finger's touch, so this one pair of
    // checks covers both.
    EXPECT_NEAR(Depth(0), rest, 1e-5f);
    EXPECT_EQ(Preferences::GetInt("Coins0"), 0);
}

}  // namespace
