// The players: a throw that fits or is lost, what a touch pops, the robot's pace, re-binding, and
// haptics that follow the process-wide flag.
#include "RaceRig.h"
#include "dicerace/Dice.h"
#include "dicerace/Player.h"
#include "dicerace/Robot.h"

namespace {

using race_rig::RaceRig;

// The human and the robot report into the same list, so each test that reads it drives just one of
// the two.
class Players : public RaceRig {
protected:
    Ref<Player> human, other;
    Ref<Robot> robot;
    Ref<Transform> board, otherBoard, robotBoard;
    Reports reports;

    void SetUp() override {
        LoadTestScene([this] {
            MakeBasics();
            board = MakeBoard("Mine", 5, -2.0f);
            otherBoard = MakeBoard("Theirs", 5, 2.0f);
            robotBoard = MakeBoard("Bot", 5, 4.0f);
            human = GameObject::Create("Human")->AddComponent<Player>();
            other = GameObject::Create("Other")->AddComponent<Player>();
            robot = GameObject::Create("RobotPlayer")->AddComponent<Robot>();
        });
        StepFrame();
        // Some tests bind again with InitBehaviour alone and still expect reports, so the hook set
        // here has to survive a re-bind. It writes to the fixture's own list, which lives as long
        // as the test.
        human->InitBehaviour(board, {}, "P1")->OnComplete(reports.Hook());
        other->InitBehaviour(otherBoard, {}, "P2");
        robot->InitBehaviour(robotBoard, {}, "P2")->OnComplete(reports.Hook());
    }
    // Pops `k` of the human's bubbles by tapping them (pops left in the throw permitting).
    void PopMine(int first, int k) {
        for (int i = first; i < first + k; ++i) Tap(Bubble(board, i));
    }
};

TEST_F(Players, ThreeLeftAgainstThrowsOfThreeToSix) {
    struct Case {
        int throwValue;
        bool fits;
    };
    for (Case c : {Case{3, true}, Case{4, false}, Case{5, false}, Case{6, false}}) {
        SCOPED_TRACE(c.throwValue);
        // Binding again brings back all five bubbles, and popping two leaves three. Those two pops
        // end a turn and report false, which is why the list is cleared before the throw under
        // test.
        human->InitBehaviour(board, {}, "P1");
        human->Pop(2);
        PopMine(0, 2);
        reports.calls.clear();
        ASSERT_EQ(human->total - human->count, 3);
        // A throw of 3 fits the three left exactly. A throw of 4, 5 or 6 is lost inside Pop
        // itself: false is reported before any tap and c is 0, so the taps that follow have
        // nothing to spend.
        human->Pop(c.throwValue);
        if (!c.fits) {
            EXPECT_EQ(reports.calls, std::vector<bool>{false}) << "lost at once";
            EXPECT_EQ(human->c, 0);
            PopMine(2, 3);
            EXPECT_EQ(Shown(board), 3) << "a lost throw pops nothing";
            continue;
        }
        EXPECT_TRUE(reports.calls.empty());
        PopMine(2, 3);
        EXPECT_EQ(Shown(board), 0);
        EXPECT_EQ(reports.calls, std::vector<bool>{true}) << "the clearing pop wins, once";
    }
}

TEST_F(Players, TheLastPopOfAThrowEndsTheTurnOnceAndFurtherTouchesDoNothing) {
    // Two pops are allowed and three bubbles are tapped: the first reports nothing, the second
    // ends the turn with false, meaning no win, and the third leaves count at 2.
    human->Pop(2);
    Tap(Bubble(board, 0));
    EXPECT_TRUE(reports.calls.empty());
    Tap(Bubble(board, 1));
    Tap(Bubble(board, 2));
    EXPECT_EQ(reports.calls, std::vector<bool>{false});
    EXPECT_EQ(Shown(board), 3);
    EXPECT_EQ(human->count, 2);
}

TEST_F(Players, OnlyOwnBubblesPopTheOpponentsAndEmptySpaceDoNothing) {
    human->Pop(3);
    Tap(Bubble(otherBoard, 0));
    Tap(glm::vec2{5, 5});
    EXPECT_EQ(human->c, 3);
    EXPECT_EQ(Shown(otherBoard), 5);
    Tap(Bubble(board, 4));
    EXPECT_EQ(human->c, 2);
    EXPECT_FALSE(Bubble(board, 4)->activeSelf());
}

TEST_F(Players, TwoFingersInOneFramePopBothOrOnlyWhatTheThrowAllows) {
    for (int left : {2, 1}) {
        SCOPED_TRACE(left);
        human->InitBehaviour(board, {}, "P1");
        reports.calls.clear();
        human->Pop(left);
        // Both touches go down before the frame runs, so they arrive together. With one pop left,
        // the second touch must find c already at 0: one bubble goes, c does not fall below 0 and
        // the turn is reported once.
        driver().TouchDown(0, ScreenPointOf(Bubble(board, 0)));
        driver().TouchDown(1, ScreenPointOf(Bubble(board, 1)));
        StepFrame();
        driver().TouchUp(0, ScreenPointOf(Bubble(board, 0)));
        driver().TouchUp(1, ScreenPointOf(Bubble(board, 1)));
        StepFrames(2);
        EXPECT_EQ(Shown(board), 5 - left);
        EXPECT_EQ(human->c, 0);
        EXPECT_EQ(reports.calls, std::vector<bool>{false});
    }
}

TEST_F(Players, RebindingShowsEveryBubbleAndStartsCountsAfresh) {
    // The re-bind comes in mid-throw, with two popped and one pop still owed, so a leftover in
    // either count would show.
    human->Pop(3);
    PopMine(0, 2);
    human->InitBehaviour(board, {}, "P1");
    EXPECT_EQ(Shown(board), 5);
    EXPECT_EQ(human->count, 0);
    EXPECT_EQ(human->c, 0);
    EXPECT_EQ(human->total, 5);
    EXPECT_TRUE(Bubble(board, 0)->CompareTag("P1"));
}

TEST_F(Players, HapticsGoOutOnlyWhileTheHapticsFlagIsOn) {
    // The order matters: recorded haptics are cleared on each pass but plays of the turn sound add
    // up, giving 1 after the off pass and 2 after the on pass.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Dino::SoundManager::isHaptic = on;
        Haptics::ClearRecorded();
        human->InitBehaviour(board, {}, "P1");
        human->Throw();  // "turn" and a success haptic
        human->Pop(1);
        Tap(Bubble(board, 0));
        EXPECT_EQ(HapticCount(HapticKind::Success), on ? 1u : 0u);
        EXPECT_EQ(HapticCount(HapticKind::Selection), on ? 1u : 0u);
        EXPECT_EQ(PlayCount("turn"), on ? 2 : 1) << "sound does not depend on the flag";
    }
}

TEST_F(Players, TheRobotPopsAtOnceThenEveryPointThreeSecondsInOrder) {
    // Pops fall due at about 0, 0.3 and 0.6 seconds, and the samples at about 0.25, 0.35 and 0.65
    // lie around them. The report comes with the third pop, with no further pause.
    robot->Pop(3);
    StepFrame();
    EXPECT_FALSE(Bubble(robotBoard, 0)->activeSelf());
    EXPECT_TRUE(Bubble(robotBoard, 1)->activeSelf());
    StepSeconds(0.25);
    EXPECT_TRUE(Bubble(robotBoard, 1)->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(Bubble(robotBoard, 1)->activeSelf());
    EXPECT_TRUE(reports.calls.empty());
    StepSeconds(0.3);
    EXPECT_FALSE(Bubble(robotBoard, 2)->activeSelf());
    EXPECT_EQ(reports.calls, std::vector<bool>{false});
    EXPECT_FALSE(robot->poping);
    StepSeconds(1.0);
    EXPECT_TRUE(Bubble(robotBoard, 3)->activeSelf()) << "nothing more after the throw";
}

TEST_F(Players, ARobotCutOffMidRunPopsAgainOnceBoundForANewGame) {
    robot->Pop(4);
    StepFrame();
    robot->gameObject()->SetActive(false);  // home while it pops: its run stops with it
    StepSeconds(0.5);
    robot->gameObject()->SetActive(true);
    // The old run still had three bubbles to pop. After binding, the new throw of two pops at once
    // and again after 0.3 seconds, leaving three of five; a run that resumed or stayed stuck would
    // leave another number.
    robot->InitBehaviour(robotBoard, {}, "P2");
    robot->Pop(2);
    StepFrame();
    EXPECT_FALSE(Bubble(robotBoard, 0)->activeSelf());
    StepSeconds(0.35);
    EXPECT_EQ(Shown(robotBoard), 3);
}

}  // namespace
