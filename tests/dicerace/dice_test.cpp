// The die: the values it draws and the face it then shows, its timing for the robot and for a
// human's tap, and a new game that forgets a roll still pending.
#include <algorithm>
#include <map>

#include "RaceRig.h"
#include "dicerace/Dice.h"
#include "dicerace/DieView.h"

namespace {

using race_rig::RaceRig;

class DieTest : public RaceRig {
protected:
    Ref<Dice> die;
    Ref<DieView> view;
    std::vector<int> values;  // the scene plays the kit's "dice" clip as its "roll"

    void SetUp() override {
        LoadRace();
        die = FindObjectOfType<Dice>(true);
        ASSERT_TRUE(die);
        // The race's panel up, as in a game: the menu screens step aside and the die takes taps.
        FindObjectOfType<KelvaroManager>()->GamePanel->SetActive(true);
        die->gameObject()->SetActive(true);
        view = die->GetComponentInChildren<DieView>();
        ASSERT_TRUE(view);
    }
    std::function<void(int)> Record() {
        return [this](int v) { values.push_back(v); };
    }
};

TEST_F(DieTest, EveryRollDrawsOneToSixAndSettlesWithThatFaceTowardTheCamera) {
    std::map<int, int> seen;
    for (int i = 0; i < 120; ++i) {
        die->Throw(Record(), false);
        die->RobotThrow();
        ASSERT_TRUE(StepUntil([&] { return values.size() == std::size_t(i + 1); }, 2.0)) << "roll " << i;
        const int v = values.back();
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++seen[v];
        EXPECT_EQ(view->FrontFace(), v) << "the face shown is the value reported";
    }
    EXPECT_EQ(seen.size(), 6u) << "every face comes up";
}

TEST_F(DieTest, TheRobotsRollStartsOneSecondAfterItsTurnAndReportsAfterTheSettle) {
    die->Throw(Record(), true);
    StepSeconds(0.95);
    EXPECT_EQ(PlayCount("dice"), 0);
    StepSeconds(0.1);
    EXPECT_EQ(PlayCount("dice"), 1);
    EXPECT_TRUE(values.empty());
    // The roll animation, then 0.2 s onto the face.
    StepSeconds(die->anim->states["roll"].length + Dice::kSettleSeconds + 0.05);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(DieTest, AHumansDieWaitsForATapAndTakesOnlyOne) {
    die->Throw(Record(), false);
    EXPECT_TRUE(die->dice->enabled());
    StepSeconds(2.0);
    EXPECT_EQ(PlayCount("dice"), 0) << "no time limit, no roll by itself";
    Tap(die->gameObject());
    EXPECT_FALSE(die->dice->enabled());
    Tap(die->gameObject());
    StepSeconds(1.5);
    EXPECT_EQ(PlayCount("dice"), 1);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(DieTest, TheSecondEndingReportsAFrameLaterAndShowsTheFaceAtOnce) {
    die->Throw(Record(), false);
    die->ShowCallback();
    EXPECT_TRUE(values.empty());
    StepFrame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(view->FrontFace(), values[0]);
    const auto lines = Debug::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogEntry& e) { return e.text == std::to_string(values[0]); }))
        << "the value is logged";
}

TEST_F(DieTest, ANewGameForgetsARollStillWaitingOrRunning) {
    die->Throw(Record(), true);
    StepSeconds(0.5);
    die->ResetDie();
    StepSeconds(2.0);
    EXPECT_EQ(PlayCount("dice"), 0);
    die->Throw(Record(), false);
    die->RobotThrow();
    StepSeconds(0.3);
    die->ResetDie();
    StepSeconds(2.0);
    EXPECT_TRUE(values.empty());
}

}  // namespace
