// The themed coin boards, all three: every finger pops, completion exactly once with its
// celebration, the shuffled refill in bursts (and its replay under a seed), the confetti's 3 s of
// scaled time, what each mode pays, and pops that still count with parts of the scene missing.
#include <algorithm>

#include "CoinRig.h"
#include "platform/services/Random.h"
#include "prefs_audio/PrefKeys.h"

using namespace coin_rig;

template <class Mode>
class CoinBoardTest : public CoinRig<Mode> {};
TYPED_TEST_SUITE(CoinBoardTest, Modes);

TYPED_TEST(CoinBoardTest, ManyFingersClearTheBoardAndItCompletesExactlyOnce) {
    this->Build(6);
    // Two fingers on the same last bubble and one on a hidden one, all in the completing frame.
    this->Touch({0, 1, 2, 3});
    InputQueue::Current().FingerDown(0, this->ScreenOf(4));
    InputQueue::Current().FingerDown(1, this->ScreenOf(5));
    InputQueue::Current().FingerDown(2, this->ScreenOf(5));
    InputQueue::Current().FingerDown(3, this->ScreenOf(0));
    this->StepFrame();
    EXPECT_EQ(this->Shown(), 0);
    EXPECT_EQ(this->board()->count, 6);
    EXPECT_EQ(this->PlayedCount("PopitLevelUp"), 1);
    EXPECT_EQ(TestDriver::LogCount("Reset Blends"), 1u);
    EXPECT_TRUE(this->confetti->activeSelf());

    // The fingers stay down while the bubbles come back (one every 0.1 s after a 0.5 s pause):
    // nothing pops until the refill ends.
    this->StepSeconds(0.85);
    EXPECT_GT(this->Shown(), 0);
    EXPECT_LT(this->Shown(), 6);
    EXPECT_EQ(this->board()->count, 6) << "a finger held over a reappeared bubble popped it";
    for (int id = 0; id < 4; ++id) InputQueue::Current().FingerUp(id, this->ScreenOf(0));
    this->StepSeconds(0.5);
    EXPECT_EQ(this->Shown(), 6);
    EXPECT_TRUE(TestDriver::LogContains("Reset"));
    EXPECT_EQ(this->board()->count, 0);
    this->StepSeconds(1.0);
    EXPECT_EQ(this->PlayedCount("PopitLevelUp"), 1);
    EXPECT_TRUE(TestDriver::LogContains("Ad showed"));

    // And the refilled board plays again.
    this->Touch({2});
    EXPECT_EQ(this->board()->count, 1);
    EXPECT_FALSE(this->bubble(2)->activeSelf());
}

TYPED_TEST(CoinBoardTest, AFingerDraggedAcrossPopsEveryBubbleItPasses) {
    this->Build(10);
    InputQueue::Current().FingerDown(0, this->ScreenOf(5));
    this->StepFrame();
    for (int i = 6; i < 10; ++i) {
        InputQueue::Current().FingerMove(0, this->ScreenOf(i));
        this->StepFrame();
    }
    this->StepFrame();  // resting over a popped bubble: nothing more
    EXPECT_EQ(this->board()->count, 5);
    EXPECT_EQ(this->Shown(), 5);
}

TYPED_TEST(CoinBoardTest, TheRefillComesBackInBurstsWithASoundBeforeEach) {
    // bubbles -> the pauses (each after a sound) of the walk, g = bubbles / 5, and the steps in
    // which the board fills (a first bubble before the first pause when g > 1).
    struct Case { int bubbles; int bursts; int steps; };
    for (const Case c : {Case{4, 0, 1}, Case{5, 5, 5}, Case{12, 6, 7}, Case{3, 0, 1}}) {
        this->Build(c.bubbles);
        std::vector<int> all(std::size_t(c.bubbles));
        for (int i = 0; i < c.bubbles; ++i) all[std::size_t(i)] = i;
        this->Touch(all);
        const int popsAtClear = this->PlayedCount("pop1") + this->PlayedCount("pop2") + this->PlayedCount("pop3") +
                                this->PlayedCount("pop4") + this->PlayedCount("pop5");
        // Empty for the 0.5 s pause (the touch took two of its frames).
        this->StepSeconds(0.45);
        EXPECT_EQ(this->Shown(), 0) << c.bubbles;
        // Then step by step: every 0.1 s a burst.
        std::vector<int> shownAt;
        for (int f = 0; f < 60 && this->board()->count != 0; ++f) {
            this->StepFrame();
            shownAt.push_back(this->Shown());
        }
        EXPECT_EQ(this->Shown(), c.bubbles);
        const int pops = this->PlayedCount("pop1") + this->PlayedCount("pop2") + this->PlayedCount("pop3") +
                         this->PlayedCount("pop4") + this->PlayedCount("pop5");
        EXPECT_EQ(pops - popsAtClear, c.bursts) << c.bubbles << " bubbles";
        // The distinct counts shown along the way: one step per burst, plus the leading group.
        std::vector<int> steps;
        for (int s : shownAt)
            if (s > 0 && (steps.empty() || steps.back() != s)) steps.push_back(s);
        if (c.bursts == 0) {
            EXPECT_EQ(steps, std::vector<int>{c.bubbles}) << "all at once";
        } else {
            EXPECT_EQ(int(steps.size()), c.steps) << c.bubbles << " bubbles";
        }
    }
}

TYPED_TEST(CoinBoardTest, TheSameSeedGivesTheSameRefillOrder) {
    auto order = [this](std::uint64_t seed) {
        this->Build(15);
        Random::InitState(seed);
        std::vector<int> all(15);
        for (int i = 0; i < 15; ++i) all[std::size_t(i)] = i;
        this->Touch(all);
        std::vector<int> seen;
        for (int f = 0; f < 120 && int(seen.size()) < 15; ++f) {
            this->StepFrame();
            for (int i = 0; i < 15; ++i)
                if (this->bubble(i)->activeSelf() && std::find(seen.begin(), seen.end(), i) == seen.end()) seen.push_back(i);
        }
        return seen;
    };
    const auto a = order(11), b = order(11), c = order(12);
    EXPECT_EQ(a.size(), 15u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TYPED_TEST(CoinBoardTest, ConfettiLastsThreeSecondsOfScaledTime) {
    this->Build(2);
    this->Touch({0, 1});
    ASSERT_TRUE(this->confetti->activeSelf());
    Time::SetTimeScale(0.5f);
    this->StepSeconds(5.0);  // 2.5 s of game time
    EXPECT_TRUE(this->confetti->activeSelf());
    Time::SetTimeScale(0.0f);
    this->StepSeconds(3.0);
    EXPECT_TRUE(this->confetti->activeSelf()) << "a stopped clock ends nothing";
    Time::SetTimeScale(1.0f);
    this->StepSeconds(0.6);
    EXPECT_FALSE(this->confetti->activeSelf());
}

TYPED_TEST(CoinBoardTest, APopCountsWithoutSoundServiceLevelManagerOrCounter) {
    struct Case { bool sounds, manager, counter; };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        Preferences::DeleteAll();
        this->Build(3, 1, {c.sounds, c.manager, c.counter});
        this->Touch({0, 1, 2});
        EXPECT_EQ(this->board()->count, 3);
        EXPECT_EQ(this->Shown(), 0);
        this->StepSeconds(1.5);
        EXPECT_EQ(this->Shown(), 3) << "the board refills without them";
        if (!c.counter) {
            EXPECT_FALSE(Preferences::HasKey(PrefKeys::LevelCoins(0)));
        }
    }
}

// ---- what each mode pays -------------------------------------------------------------------

using DinoBoardTest = CoinRig<DinoMode>;
using VarnelBoardTest = CoinRig<VarnelMode>;
using MobileCaseBoardTest = CoinRig<MobileCaseMode>;

TEST_F(DinoBoardTest, EachPopPaysTheLevelAndTheTotalAndTheLabelFollows) {
    Preferences::SetInt(PrefKeys::Coins, 7);
    Build(20);
    auto label = GameObject::Create("Label", {}, true)->AddComponent<Text>();
    manager->coinsLable = label;
    TouchEach(0, 5);
    EXPECT_EQ(label->text, "5");
    TouchEach(5, 20);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins("DinoBoard0")), 20);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Coins), 27);
    EXPECT_EQ(label->text, "20");
    EXPECT_EQ(Haptics::Count(HapticKind::RigidImpact), 20u);
    EXPECT_TRUE(TestDriver::LogContains("in dino game vibrations are True"));
}

TEST_F(VarnelBoardTest, AClearedBoardCountsItsCoinsInAFrameEachThenPaysTheTotal) {
    Build(20);
    auto label = GameObject::Create("Label", {}, true)->AddComponent<Text>();
    manager->coinsLable = label;
    TouchEach(0, 19);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins("VarnelBoard0")), 0) << "pops pay nothing";
    InputQueue::Current().FingerDown(0, ScreenOf(19));
    StepFrame();
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins("VarnelBoard0")), 1) << "the first coin in the clearing frame";
    StepFrames(10);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins("VarnelBoard0")), 11);
    EXPECT_EQ(label->text, "11");
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Coins), 0);
    StepFrames(10);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins("VarnelBoard0")), 20);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Coins), 20);
    EXPECT_EQ(Haptics::Count(HapticKind::Selection), 20u);
}

TEST_F(VarnelBoardTest, ABoardHiddenDuringItsCountInKeepsWhatWasCountedAndPaysNoTotal) {
    Build(10);
    for (int i = 0; i < 10; ++i) InputQueue::Current().FingerDown(i, ScreenOf(i));
    StepFrame();
    StepFrames(3);
    board()->gameObject()->SetActive(false);
    StepFrames(20);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins("VarnelBoard0")), 4);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Coins), 0);
    // Shown again: every bubble back and nothing counted.
    for (int i = 0; i < 10; ++i) InputQueue::Current().FingerUp(i, ScreenOf(i));
    StepFrame();
    board()->gameObject()->SetActive(true);
    StepFrame();
    EXPECT_EQ(Shown(), 10);
    EXPECT_EQ(board()->count, 0);
}

TEST_F(MobileCaseBoardTest, PopsPayTheCounterOfTheCurrentLevel) {
    Build(4);
    MobileCase::Popit2DManager::level = 3;
    TouchEach(0, 3);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins(3)), 3);
    EXPECT_EQ(MobileCaseManger::Instance.get()->coinsText->text, "3");
    EXPECT_EQ(Haptics::Count(HapticKind::Selection), 3u);
    EXPECT_TRUE(TestDriver::LogContains("in mobile game vibrations are True"));
    // -1 stands for the active scene's build index (0 in this one-scene build).
    MobileCaseManger::Instance.get()->AddCoin({}, -1, 2);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::LevelCoins(0)), 5);
}
