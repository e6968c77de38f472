// The one-sided toys: BlendShapes (springs back together) and MobilePopit (coins, shuffled
// ripple back in bursts), and what every press shares.
#include "ToyTestRig.h"
#include "toys/BlendShapes.h"
#include "toys/MobilePopit.h"

namespace {

// One helper builds a BlendShapes tray and the other a MobilePopit case, each with a chosen number
// of bubbles and, if wanted, without the sound or coin service. The tests press bubbles by finger,
// step frames and follow the weights, counts, sounds and coins until the toy has sprung back.
class OneSided : public ToyTestRig {
protected:
    Ref<BlendShapes> MakeBlendTray(int n, Services with = ToyServices{}) {
        Ref<BlendShapes> toy;
        // The scene code captures the local toy by reference, so it has to run before this
        // function returns.
        BuildToyScene([&] {
            auto tray = ToyRig::MakeTray(RowTray(n, false, "Blend"));
            toy = tray.root->AddComponent<BlendShapes>();
            toy->Blends = tray.frontBubbles;
        }, with);
        return toy;
    }
    Ref<MobilePopit> MakeCase(int n, Services with = ToyServices{}) {
        Ref<MobilePopit> toy;
        BuildToyScene([&] {
            auto tray = ToyRig::MakeTray(RowTray(n, false));
            toy = tray.root->AddComponent<MobilePopit>();
            // Only the parent is given here. The tests read toy->Front, which the toy fills from
            // it, whereas the blend tray is handed its bubbles directly.
            toy->FrontParent = tray.front;
        }, with);
        return toy;
    }
};

TEST_F(OneSided, AFingerHeldStillPressesOnceThroughElevenStepsAndTheBubbleStopsTakingTouches) {
    auto toy = MakeBlendTray(3);
    ASSERT_EQ(toy->total, 3);
    auto bubble = toy->Blends[1];
    const glm::vec2 p = ScreenPointOf(bubble->gameObject());
    driver().TouchDown(0, p);
    std::vector<float> weights;
    for (int f = 0; f < 12; ++f) {
        StepFrame();
        weights.push_back(Weight(bubble));
    }
    // The first frame writes 0 and each later one adds 10, so 100 is reached on the eleventh
    // frame. The twelfth shows that it stays there.
    EXPECT_EQ(weights, (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
    EXPECT_EQ(toy->count, 1) << "the same finger does not count the pressed bubble again";
    EXPECT_FALSE(TakesTouches(bubble));
    EXPECT_EQ(PlayCount("pop1"), 1);
    EXPECT_EQ(HapticCount(HapticKind::Transient), 0u) << "the plain tray gives no haptic";
}

TEST_F(OneSided, TheTraySpringsBackTogetherHalfASecondAfterItsLastBubble) {
    auto toy = MakeBlendTray(3);
    PressAll(toy->Blends);
    // 0.3 s is inside the half-second pause, so every bubble is still down. The 0.25 s below
    // brings it to 0.55 s, just past the pause.
    StepSeconds(0.3);
    EXPECT_EQ(toy->count, 3);
    for (auto& b : toy->Blends) EXPECT_EQ(Weight(b), 100.0f);
    StepSeconds(0.25);
    EXPECT_EQ(toy->count, 0);
    for (auto& b : toy->Blends) {
        EXPECT_EQ(Weight(b), 0.0f);
        EXPECT_TRUE(TakesTouches(b));
    }
}

TEST_F(OneSided, TwoFingersPressTwoBubblesInOneFrameAndOneBubbleOnlyOnce) {
    auto toy = MakeBlendTray(3);
    driver().TouchDown(0, ScreenPointOf(toy->Blends[0]->gameObject()));
    driver().TouchDown(1, ScreenPointOf(toy->Blends[2]->gameObject()));
    // A third finger lands slightly beside the second on the same bubble. Three touches in one
    // frame must therefore count as two presses.
    driver().TouchDown(2, ScreenPointOf(toy->Blends[2]->gameObject()) + glm::vec2(2, 1));
    StepFrame();
    EXPECT_EQ(toy->count, 2);
    EXPECT_EQ(PlayCount("pop1"), 2);
}

TEST_F(OneSided, ACasePaysACoinAndTapsOnEveryPressInSixSteps) {
    auto toy = MakeCase(4);
    Hold(toy->Front[0]->gameObject(), 6);
    EXPECT_EQ(Weight(toy->Front[0]), 100.0f) << "0, 20, ... 100 in six frames";
    Hold(toy->Front[1]->gameObject(), 1);
    // The bubble is held for one frame and the release takes another: the first writes 0 and the
    // second 20.
    EXPECT_EQ(Weight(toy->Front[1]), 20.0f) << "two frames in";
    EXPECT_EQ(Preferences::GetInt("Coins0"), 2) << "the toy's scene (build position 0) keeps its coins";
    EXPECT_EQ(Preferences::GetInt("Coins"), 2) << "and the purse grows with them";
    EXPECT_EQ(coinsText->text, "2");
    EXPECT_EQ(HapticCount(HapticKind::Transient), 2u);
    EXPECT_EQ(Haptics::Recorded().back().intensity, 0.3f);
    EXPECT_EQ(Haptics::Recorded().back().sharpness, 0.3f);
}

TEST_F(OneSided, TwelveBubblesRippleBackInBurstsOfFiveOneFrameApartAfterHalfASecond) {
    auto toy = MakeCase(12);
    ASSERT_EQ(toy->total, 12);
    PressAll(toy->Front);
    // Drops the twelve pops of the presses, so that only the ripple's own are counted from here.
    driver().audio().ClearPlayed();
    const long done = Time::frameCount();
    StepSeconds(0.45);
    EXPECT_EQ(PlayCount("pop1"), 0) << "a pause before the ripple";
    // Bubbles come back in the shuffled order, five a frame, each burst after its pop.
    std::vector<int> startedPerFrame;
    // A bubble's weight keeps changing after it starts back, so each one is marked to be counted
    // only in its first frame.
    std::vector<bool> seen(12, false);
    // 12 frames are 0.2 s. Added to the 0.45 s already waited, they span the end of the pause and
    // all three bursts.
    for (int f = 0; f < 12; ++f) {
        StepFrame();
        int started = 0;
        for (std::size_t i = 0; i < 12; ++i)
            if (!seen[i] && Weight(toy->Front[i]) < 100.0f) seen[i] = true, ++started;
        if (started) startedPerFrame.push_back(started);
    }
    // Twelve bubbles at five a frame give 5, 5 and the remaining 2.
    EXPECT_EQ(startedPerFrame, (std::vector<int>{5, 5, 2}));
    EXPECT_EQ(PlayCount("pop1"), 3);
    const auto& played = driver().audio().played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[1].frame - played[0].frame, 1);
    EXPECT_EQ(played[2].frame - played[1].frame, 1);
    // The frame number was read after the last press had finished, hence the step back by one. 30
    // frames are half a second at 60 a second.
    EXPECT_GE(played[0].frame - (done - 1), 30) << "half a second after the completing press";
    StepSeconds(0.3);
    EXPECT_EQ(toy->count, 0);
    for (auto& b : toy->Front) {
        EXPECT_EQ(Weight(b), 0.0f);
        EXPECT_TRUE(TakesTouches(b));
    }
    // The ripple's order is a shuffle of the case's bubbles.
    EXPECT_EQ(toy->popits.size(), 12u);
}

TEST_F(OneSided, WithoutSoundOrCounterAPressStillWorksAndPaysNothing) {
    for (Services with : {Services{false, true}, Services{true, false}, Services{false, false}}) {
        // Coins and played sounds outlast a round of this loop, so without clearing them the next
        // round would start with the last one's totals.
        Preferences::DeleteAll();
        driver().audio().ClearPlayed();
        auto toy = MakeCase(5, with);
        PressAll(toy->Front);
        StepSeconds(1.0);  // the ripple runs with or without a sound service
        EXPECT_EQ(toy->count, 0);
        EXPECT_EQ(Preferences::GetInt("Coins0"), with.counter ? 5 : 0);
        // Compares two truths: pops are heard if the sound service is there, and none are heard if
        // it is not.
        EXPECT_EQ(PlayCount("pop1") > 0, with.sound);
    }
}

}  // namespace
