// The anti-stress pop-it board, both twins: every finger pops, the pop names, completion and
// refill, the progress bar, E-pop targets and rounds, the home reset, haptics and tags.
#include <algorithm>
#include <set>

#include "PopitRig.h"

using namespace popit_rig;

// Plays both twins of the pop-it board through the rig and checks what a player would see, hear
// and feel. The typed tests run once per pair and cover what the twins share, and the plain tests
// at the end cover what one of them does alone. Each test builds a scene, sets the static Epopping
// flag, calls Play, then taps bubbles and reads the board's count, the bar, the log and the
// sounds. Simple boards refill 0.2 s after being cleared and E-pop rounds are dealt again after 1
// s, so the waits fall on either side of those times.
template <class Pair>
class BoardTest : public Rig<Pair> {};
using Pairs = ::testing::Types<AntistressPair, TwinPair>;
TYPED_TEST_SUITE(BoardTest, Pairs);

TYPED_TEST(BoardTest, TwoFingersInOneFramePopTwoBubblesEachWithItsSoundAndHaptic) {
    // The rig is a base class that depends on the template parameter, so its members are found
    // only through this->.
    this->Build(6);
    TypeParam::Manager::Epopping = false;
    this->Play();
    this->ClearPlayed();
    Haptics::ClearRecorded();

    int id = 0;
    // Sent by hand instead of with Tap, which would also run the lifting frame. Both fingers must
    // be handled within the single frame that follows.
    for (int i : {1, 4}) InputQueue::Current().FingerDown(id++, this->ScreenOf(this->Spot(i)));
    this->StepFrame();

    EXPECT_FALSE(this->bubble(1)->activeSelf());
    EXPECT_FALSE(this->bubble(4)->activeSelf());
    EXPECT_EQ(this->HiddenBubbles(), 2);
    const auto played = this->Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].frame, played[1].frame);
    // One impact per bubble, not one per frame.
    EXPECT_EQ(Haptics::Count(HapticKind::RigidImpact), 2u);
    EXPECT_EQ(this->board()->count, 2);
}

TYPED_TEST(BoardTest, AFingerHeldOrDraggedPopsWhatItPasses) {
    this->Build(6);
    TypeParam::Manager::Epopping = false;
    this->Play();
    InputQueue::Current().FingerDown(0, this->ScreenOf(this->Spot(0)));
    this->StepFrame();
    // The finger never lifts, so this pop must come from where it is now and not from a new touch.
    InputQueue::Current().FingerMove(0, this->ScreenOf(this->Spot(1)));
    this->StepFrame();
    this->StepFrame();  // stationary over a hidden bubble: nothing more
    InputQueue::Current().FingerMove(0, this->ScreenOf(this->Spot(2)));
    this->StepFrame();
    EXPECT_EQ(this->HiddenBubbles(), 3);
    EXPECT_EQ(this->board()->count, 3);
}

TYPED_TEST(BoardTest, WithNoFingerDownAHeldMousePopsAndFingersNeverPopTwice) {
    this->Build(6);
    TypeParam::Manager::Epopping = false;
    this->Play();
    InputQueue::Current().MouseDown(0, this->ScreenOf(this->Spot(0)));
    this->StepFrame();
    InputQueue::Current().MouseMove(this->ScreenOf(this->Spot(1)));
    this->StepFrame();
    InputQueue::Current().MouseUp(0, this->ScreenOf(this->Spot(1)));
    this->StepFrame();
    // The button is already up, so passing over bubble 2 must leave it alone and the total stays
    // at bubbles 0 and 1.
    InputQueue::Current().MouseMove(this->ScreenOf(this->Spot(2)));
    this->StepFrame();
    EXPECT_EQ(this->HiddenBubbles(), 2) << "only while the button is held";
    this->Tap({3});  // a finger stands in for the mouse as well: one pop, not two
    EXPECT_EQ(this->board()->count, 3);
}

TYPED_TEST(BoardTest, HapticsOffMeansNoHapticInEitherMode) {
    this->Build(6);
    // Set after Build, because the rig's constructor has just switched it on.
    Dino::SoundManager::isHaptic = false;
    for (bool epop : {false, true}) {
        TypeParam::Manager::Epopping = epop;
        this->Play();
        Haptics::ClearRecorded();
        this->TapEach({0, 1, 2});
        EXPECT_EQ(Haptics::Recorded().size(), 0u) << (epop ? "E-pop" : "simple");
        // Only asks for some sound, since the E-pop targets are random: a round with one target
        // can end on the first tap, leaving nothing for the others to pop.
        EXPECT_GT(this->Played().size(), 0u);
        // Closes the board so that the second pass opens it afresh in the other mode.
        this->manager->ClosePoput();
    }
}

TYPED_TEST(BoardTest, ColliderWithoutTheObjTagNeverPops) {
    this->Build(4);
    TypeParam::Manager::Epopping = false;
    // The collider stays, so the tag alone decides whether the touch counts.
    this->bubble(2)->SetTag("Untagged");
    this->Play();
    this->ClearPlayed();
    this->Tap({2});
    EXPECT_TRUE(this->bubble(2)->activeSelf());
    EXPECT_EQ(this->board()->count, 0);
    EXPECT_TRUE(this->Played().empty());
    this->Tap({3});  // a tagged one beside it does
    EXPECT_FALSE(this->bubble(3)->activeSelf());
}

TYPED_TEST(BoardTest, ClearedSimpleBoardRefillsAfterAFifthOfASecondWithTheBarBackAtZero) {
    this->Build(5);
    TypeParam::Manager::Epopping = false;
    this->Play();
    // The bar's step per bubble is one over the number of bubbles: 1 / 5 = 0.2, so four pops bring
    // it to 0.8.
    EXPECT_FLOAT_EQ(this->manager->value, 0.2f);
    this->TapEach({0, 1, 2, 3});
    EXPECT_NEAR(this->Bar(), 0.8f, 1e-5);
    EXPECT_FALSE(TestDriver::LogContains("<<<< POP IT COMPLETED >>>>"));

    this->Tap({4});  // the last bubble; one more frame has passed since
    EXPECT_TRUE(TestDriver::LogContains("<<<< POP IT COMPLETED >>>>"));
    EXPECT_EQ(this->HiddenBubbles(), 5);
    EXPECT_EQ(this->PlayedCount("PopitLevelUp"), 1);
    // With the frame in which the finger lifted this is still short of 0.2 s. The next 0.1 s takes
    // it past, to at least 0.22 s.
    this->StepSeconds(0.12);
    EXPECT_EQ(this->HiddenBubbles(), 5) << "not back before 0.2 s";
    this->StepSeconds(0.1);
    EXPECT_EQ(this->HiddenBubbles(), 0);
    EXPECT_FLOAT_EQ(this->Bar(), 0.0f);
    EXPECT_EQ(this->board()->count, 0);
    this->Tap({4});  // the refilled board pops again
    EXPECT_FALSE(this->bubble(4)->activeSelf());
    EXPECT_EQ(this->board()->count, 1);
}

TYPED_TEST(BoardTest, BarStopsAtFullWhilePopsStillCount) {
    this->Build(5);
    TypeParam::Manager::Epopping = false;
    this->Play();
    // Changed after Play, which sets the step itself. The bar would go 0.4, 0.8, 1.2 and must stop
    // at 1. The fifth bubble is left alone, because clearing the board would empty the bar again.
    this->manager->value = 0.4f;  // a bar that fills before the board is cleared
    this->TapEach({0, 1, 2, 3});
    EXPECT_FLOAT_EQ(this->Bar(), 1.0f);
    EXPECT_EQ(this->board()->count, 4);
}

TYPED_TEST(BoardTest, EpopTargetsAreOneToNMinusOneDistinctGlowingBubbles) {
    this->Build(5);
    TypeParam::Manager::Epopping = true;
    this->Play();
    std::set<int> sizes;
    // Deals many times over because the size is random, so that each of the four possible sizes
    // can be expected to turn up at least once.
    for (int round = 0; round < 200; ++round) {
        this->board()->GenerateRandomList();
        const auto& targets = this->board()->epops;
        ASSERT_GE(targets.size(), 1u);
        // With five bubbles at most four are targets, so a round keeps at least one wrong bubble
        // to avoid.
        ASSERT_LE(targets.size(), 4u);
        EXPECT_EQ(std::set<int>(targets.begin(), targets.end()).size(), targets.size());
        EXPECT_EQ(int(targets.size()), this->board()->Maxnum);
        auto glowing = this->Glowing();
        auto sorted = targets;
        std::sort(sorted.begin(), sorted.end());
        // No round is played between deals, so equality here also shows that each deal takes the
        // glow off the targets before it.
        EXPECT_EQ(glowing, sorted);
        for (int i = 0; i < 5; ++i) {
            bool target = std::find(targets.begin(), targets.end(), i) != targets.end();
            EXPECT_EQ(this->bubble(i)->template GetComponent<PopSounds>()->selectedPop, target);
        }
        sizes.insert(int(targets.size()));
    }
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3, 4}));
}

TYPED_TEST(BoardTest, EpopRoundEndsOnlyWithEveryTargetAndWarningPopsDoNotCount) {
    this->Build(8);
    TypeParam::Manager::Epopping = true;
    this->Play();
    // A copy, since the board empties its own list when the round ends and fills it again for the
    // next.
    auto targets = this->board()->epops;
    std::vector<int> plain;
    for (int i = 0; i < 8; ++i)
        if (std::find(targets.begin(), targets.end(), i) == targets.end()) plain.push_back(i);
    // At most seven of the eight bubbles can be targets, so there is a plain one to tap.
    ASSERT_FALSE(plain.empty());
    this->ClearPlayed();

    this->Tap({plain[0]});
    EXPECT_FALSE(this->bubble(plain[0])->activeSelf()) << "a plain bubble hides too";
    EXPECT_EQ(this->board()->count, 0);
    EXPECT_EQ(this->PlayedCount("warning"), 1);
    EXPECT_EQ(this->PlayedCount("epop"), 0);

    // Stops one short of the end. Writing k + 1 < size avoids subtracting from an unsigned size,
    // and with a single target the loop does nothing.
    for (std::size_t k = 0; k + 1 < targets.size(); ++k) this->Tap({targets[k]});
    EXPECT_FALSE(TestDriver::LogContains("E Pops Done"));
    this->Tap({targets.back()});
    EXPECT_TRUE(TestDriver::LogContains("E Pops Done"));
    EXPECT_EQ(this->PlayedCount("epop"), int(targets.size()));
    // Plain bubbles that nobody touched are hidden too, so all eight are gone and not just the
    // tapped ones.
    EXPECT_EQ(this->HiddenBubbles(), 8) << "the finished round hides every bubble";
    EXPECT_TRUE(this->board()->epops.empty());

    this->StepSeconds(0.9);
    EXPECT_EQ(this->HiddenBubbles(), 8);
    // Brings the wait to 1.05 s, just past the one second pause.
    this->StepSeconds(0.15);
    EXPECT_EQ(this->HiddenBubbles(), 0) << "the next round 1 s later";
    EXPECT_FALSE(this->board()->epops.empty());
    EXPECT_EQ(this->board()->count, 0);
}

TYPED_TEST(BoardTest, HomeInEpopLeavesNothingGlowingAndReopeningDealsAFreshSet) {
    this->Build(8, 2);
    TypeParam::Manager::Epopping = true;
    this->Play(1);
    ASSERT_FALSE(this->Glowing(1).empty());
    // Leaves the board partly played, or finished if only one target was dealt. The home button
    // has to restore it in both cases.
    this->Tap({this->board(1)->epops[0]}, 1);

    this->manager->HomeButtonFun();
    EXPECT_FALSE(this->board(0)->gameObject()->activeSelf());
    EXPECT_FALSE(this->board(1)->gameObject()->activeSelf());
    EXPECT_TRUE(this->manager->EpopsSelectionUI->activeSelf());
    EXPECT_TRUE(this->Glowing(1).empty());
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(this->bubble(i, 1)->activeSelf());
        EXPECT_FALSE(this->bubble(i, 1)->template GetComponent<PopSounds>()->selectedPop);
    }
    EXPECT_EQ(this->board(1)->count, 0);

    this->Play(1);
    // If a glow had survived the reset, more bubbles would shine than the new list holds.
    EXPECT_EQ(this->Glowing(1).size(), this->board(1)->epops.size());
    EXPECT_FALSE(this->board(1)->epops.empty());
}

TYPED_TEST(BoardTest, AnInterruptedEpopRoundDoesNotShortenTheNextOne) {
    this->Build(8);
    TypeParam::Manager::Epopping = true;
    this->Play();
    // Pop some targets, then leave through the close button (no home reset).
    auto first = this->board()->epops;
    // Pops every target, so the round finishes and the next one is dealt during the wait below.
    for (int t : first) this->Tap({t});
    this->StepSeconds(1.1);  // the next round
    auto second = this->board()->epops;
    // Leaves a pop on the board's count when the board is closed, unless this was the round's only
    // target.
    this->Tap({second[0]});
    this->manager->ClosePoput();
    this->Play();
    auto third = this->board()->epops;
    // All targets but the last. With four targets the count must be 3 here; a pop carried over
    // from the closed round would make it 4 and end the round one target early.
    for (std::size_t k = 0; k + 1 < third.size(); ++k) this->Tap({third[k]});
    EXPECT_FALSE(this->board()->epops.empty()) << "the round needs every one of its own targets";
    EXPECT_EQ(this->board()->count, int(third.size()) - 1);
}

// ---- what only one twin does ------------------------------------------------------------------

using AntistressBoard = Rig<AntistressPair>;
using TwinBoard = Rig<TwinPair>;

TEST_F(AntistressBoard, PopNamesArePopOneToFiveOnly) {
    Build(25);
    Antistress::Popit2DManager::Epopping = false;
    Play();
    std::set<std::string> names;
    // Six rounds of 25 bubbles give 150 pops, enough for all five names to be expected even though
    // the choice varies.
    for (int refill = 0; refill < 6; ++refill) {
        ClearPlayed();
        std::vector<int> all;
        for (int i = 0; i < 25; ++i) all.push_back(i);
        TapEach(all);
        for (auto& p : Played())
            if (p.clip != "PopitLevelUp") names.insert(p.clip);
        // Longer than the 0.2 s refill, so the next pass finds all the bubbles back.
        StepSeconds(0.3);
    }
    EXPECT_EQ(names, (std::set<std::string>{"pop1", "pop2", "pop3", "pop4", "pop5"}));
}

TEST_F(AntistressBoard, ClearedBoardPlaysConfettiAndAsksForAnInterstitialOneSecondLater) {
    Build(3, 1, [this] {
        auto confetti = GameObject::Create("Confetti");
        confetti->SetActive(false);
        // The rig leaves the confetti unset. The manager already exists when this runs, so it can
        // be given here.
        manager->confettiParticles = confetti;
    });
    Antistress::Popit2DManager::Epopping = false;
    Play();
    TapEach({0, 1, 2});
    EXPECT_TRUE(manager->confettiParticles->activeSelf());
    StepSeconds(0.8);
    EXPECT_FALSE(TestDriver::LogContains("Ad showed"));
    // Goes from just over 0.8 s to 1.05 s after the clear, past the one second mark. The 2 s that
    // follow reach 3.05 s, when the confetti must be gone.
    StepSeconds(0.25);
    EXPECT_EQ(TestDriver::LogCount("Ad showed"), 1u) << "requested 1 s after the clear, without an ad manager too";
    StepSeconds(2.0);
    EXPECT_FALSE(manager->confettiParticles->activeSelf()) << "confetti for 3 s";
}

TEST_F(AntistressBoard, FinishedEpopRoundCelebratesAndAsksForAnAd) {
    Build(4);
    Antistress::Popit2DManager::Epopping = true;
    Play();
    for (int t : board()->epops) Tap({t});
    EXPECT_EQ(PlayedCount("PopitLevelUp"), 1);
    StepSeconds(1.1);
    EXPECT_TRUE(TestDriver::LogContains("Ad showed"));
}

TEST_F(TwinBoard, TwinCelebratesNothingAndLogsItsChecksAndRefills) {
    Build(3);
    Popit2DManagerAntistress::Epopping = false;
    Play();
    TapEach({0, 1, 2});
    // Waits beyond the second after which the other twin asks for its ad, so a missing line means
    // it was not asked for.
    StepSeconds(1.2);
    EXPECT_TRUE(TestDriver::LogContains("<<<< POP IT COMPLETED >>>>"));
    EXPECT_FALSE(TestDriver::LogContains("Ad showed"));
    EXPECT_TRUE(TestDriver::LogContains("//////////////2/////////////////////////"));

    manager->ClosePoput();
    Popit2DManagerAntistress::Epopping = true;
    Play();
    const auto targets = board()->epops;
    // The simple round above did play the completion sound, so the record has to be emptied before
    // checking that the E-pop round does not.
    ClearPlayed();
    for (int t : targets) Tap({t});
    // Logged at the first right pop, with the count so far beside the number of targets. The copy
    // taken above still has its size after the board has emptied its list.
    EXPECT_TRUE(TestDriver::LogContains("Count     :1 List Size   :" + std::to_string(targets.size())));
    EXPECT_EQ(PlayedCount("PopitLevelUp"), 0);
}
