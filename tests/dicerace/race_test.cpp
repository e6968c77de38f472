// The race on the real scene: modes and labels, turns that alternate to a win, the result,
// replay and home, locked trays, and the random pick.
#include <cctype>

#include "RaceRig.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "platform/services/Preferences.h"
#include "dicerace/Dice.h"
#include "dicerace/Robot.h"
#include "dicerace/UIManager.h"

namespace {

using race_rig::RaceRig;

class Race : public RaceRig {
protected:
    Ref<KelvaroManager> race;

    void SetUp() override {
        race = LoadRace();
        ASSERT_TRUE(race);
    }
    void Start(const std::string& modeButton, int tray) {
        Click(modeButton);
        Click("TrayButton" + std::to_string(tray));
        StepFrame();
    }
    // The turn is taken from what the screen shows: player 2's image up means 2, anything else
    // counts as 1.
    int Turn() const { return race->Player2Image->activeSelf() ? 2 : 1; }
    bool Over() const { return race->CompletePanel->activeSelf(); }
    static Ref<GameObject> FirstStanding(const Ref<PlayerBehaviour>& p) {
        for (auto& b : p->MyPopits)
            if (b->gameObject()->activeSelf()) return b->gameObject();
        return {};
    }
    // Plays the turn of whoever holds it: a human taps the die and pops what it may; the robot
    // is waited for. Returns once the turn has passed or the game is over.
    void PlayTurn() {
        const int turn = Turn();
        auto p = turn == 1 ? race->PB1 : race->PB2;
        if (!RefCast<Robot>(p)) {
            // While the tutorial is up it swallows the first touch, so a tap in the corner clears
            // it before the die is tapped.
            if (race->showingtutorial) Tap(glm::vec2{20, 20});
            Tap(race->d1->gameObject());
            // A roll can end three ways: pops are granted, the turn passes because the throw was
            // too big, or the game is over. Waiting for pops alone would time out on a lost throw.
            ASSERT_TRUE(StepUntil([&] { return p->c > 0 || Turn() != turn || Over(); }, 3.0));
            while (p->c > 0) Tap(FirstStanding(p));
        }
        // A robot's turn needs the longest wait: a second before the roll, the roll and its
        // settling, then up to six pops 0.3 seconds apart, which take 1.5 seconds.
        ASSERT_TRUE(StepUntil([&] { return Turn() != turn || Over(); }, 8.0));
    }
    std::vector<int> PlayToTheEnd() {
        std::vector<int> turns;
        // The cap of 200 turns keeps a game that never finishes from hanging the run; the callers
        // then fail on Over().
        for (int i = 0; i < 200 && !Over(); ++i) {
            turns.push_back(Turn());
            PlayTurn();
        }
        return turns;
    }
};

TEST_F(Race, TwoPlayersAlternateToAWinThenReplayOnTheSameTray) {
    Start("TwoPlayersButton", 1);
    EXPECT_EQ(race->p1Text->text, "Player 1");
    EXPECT_EQ(race->p2Text->text, "Player 2");
    EXPECT_TRUE(race->Tutorial->activeSelf());
    const auto turns = PlayToTheEnd();
    ASSERT_TRUE(Over());
    for (std::size_t i = 1; i < turns.size(); ++i) ASSERT_NE(turns[i], turns[i - 1]) << "turn " << i;

    // The winner is worked out from the counts, independently of the text on screen. Comparing two
    // truth values with EXPECT_NE passes when exactly one board is cleared.
    const bool firstWon = race->PB1->count == race->PB1->total;
    EXPECT_NE(firstWon, race->PB2->count == race->PB2->total) << "one winner";
    EXPECT_EQ(race->winText->text, firstWon ? "PLAYER 1" : "PLAYER 2");
    EXPECT_FALSE(race->d1->gameObject()->activeSelf()) << "no throw after a win";
    EXPECT_EQ(Debug::Count("Ad showed"), 1u);
    EXPECT_EQ(PlayCount("win"), 1);
    // Three more seconds give a second report time to show up. Even with two human players, a win
    // by the second is logged as "robot won".
    StepSeconds(3.0);
    EXPECT_EQ(Debug::Count(firstWon ? "Player won" : "robot won"), 1u) << "a win is reported once";

    auto tray = race->CurrentTray;
    auto first = race->PB1;
    Click("ReplayButton");
    EXPECT_FALSE(Over());
    EXPECT_EQ(race->CurrentTray, tray);
    EXPECT_EQ(race->PB1, first);
    EXPECT_EQ(Turn(), 1) << "the first player starts again";
    EXPECT_TRUE(race->Tutorial->activeSelf());
    EXPECT_EQ(race->PB1->count, 0);
    EXPECT_EQ(race->PB2->count, 0);
    EXPECT_TRUE(FirstStanding(race->PB1) == race->PB1->MyPopits[0]->gameObject());
    EXPECT_TRUE(race->d1->dice->enabled());
}

TEST_F(Race, RobotModeLabelsFromTheFirstGameAndTwoPlayersRelabelsAtOnce) {
    Start("VsRobotButton", 0);
    EXPECT_EQ(race->p1Text->text, "You");
    EXPECT_EQ(race->p2Text->text, "Robot");
    EXPECT_TRUE(RefCast<Robot>(race->PB2));
    race->Home();
    StepFrame();
    // The same tray is used again, so labels or a robot left over from the first game would show
    // up here.
    Start("TwoPlayersButton", 0);
    EXPECT_EQ(race->p1Text->text, "Player 1");
    EXPECT_EQ(race->p2Text->text, "Player 2");
    EXPECT_FALSE(RefCast<Robot>(race->PB2));
}

TEST_F(Race, ARobotGameEndsWithTheWinnersNameInCapitals) {
    Start("VsRobotButton", 2);
    PlayToTheEnd();
    ASSERT_TRUE(Over());
    const bool robotWon = race->PB2->count == race->PB2->total;
    EXPECT_EQ(race->winText->text, robotWon ? "ROBOT" : "YOU");
    if (!robotWon) {
        // Let the robot take the next one: two bubbles left and a throw of two.
        Click("ReplayButton");
        // Just the count is moved, to two short of the total, while the bubbles stay shown. A
        // throw of two then fits exactly, its pops come at once and after 0.3 seconds, and the win
        // follows from the count although bubbles still stand.
        race->PB2->count = race->PB2->total - 2;
        race->PB2->Pop(2);
        StepSeconds(0.5);
        ASSERT_TRUE(Over());
        EXPECT_EQ(race->winText->text, "ROBOT");
    }
}

TEST_F(Race, GoingHomeWhileTheRobotWaitsToRollLeavesNothingRunning) {
    Start("VsRobotButton", 0);
    Tap(glm::vec2{20, 20});  // the tutorial
    // Hand the turn to the robot: the human's throw is lost.
    race->PB1->Pop(race->PB1->total + 1);
    ASSERT_EQ(Turn(), 2);
    // Half a second falls inside the robot's one-second wait, so a roll is pending when Home is
    // called. The two seconds after that would expose it, and so would the two seconds in the next
    // game.
    StepSeconds(0.5);
    race->Home();
    StepSeconds(2.0);
    EXPECT_EQ(PlayCount("dice"), 0) << "no roll for a game that is gone";
    EXPECT_TRUE(race->screens->ModeScreen->activeInHierarchy());
    Start("VsRobotButton", 0);
    EXPECT_EQ(Turn(), 1);
    EXPECT_TRUE(race->d1->dice->enabled());
    StepSeconds(2.0);
    EXPECT_EQ(PlayCount("dice"), 0);
}

TEST_F(Race, ALockedTrayNeverStartsAGameUntilItIsUnlocked) {
    Click("TwoPlayersButton");
    ASSERT_TRUE(race->TrayLocks[4]->isLocked);
    Click("TrayButton4");
    StepSeconds(1.5);
    EXPECT_FALSE(race->GamePanel->activeSelf());
    // Unlocking stores a 1 under this tray's own key and leaves the panel down, so a second click
    // is needed to play.
    race->TrayLocks[4]->UnlockedLevel();  // what the rewarded advert's reward does
    EXPECT_FALSE(race->GamePanel->activeSelf()) << "the reward starts no game by itself";
    EXPECT_EQ(Preferences::GetInt("lockedDiceRace4"), 1);
    Click("TrayButton4");
    EXPECT_TRUE(race->GamePanel->activeSelf());
    EXPECT_EQ(race->currentTrayIndex(), 4);
}

TEST_F(Race, TheRandomPickChecksTheLockOfTheTrayItDraws) {
    Click("TwoPlayersButton");
    for (auto& lock : race->TrayLocks) lock->isLocked = true;
    race->TrayLocks[3]->isLocked = false;
    // tries ends as the number of clicks made. A first click that opened the game would leave 1
    // and show nothing about locked trays, so the last check leans on the random seed drawing a
    // locked one first.
    int tries = 0;
    while (!race->GamePanel->activeSelf() && tries++ < 60) Click("RandomTrayButton");
    ASSERT_TRUE(race->GamePanel->activeSelf());
    EXPECT_EQ(race->currentTrayIndex(), 3) << "only the open tray is played";
    EXPECT_GT(tries, 1) << "the seed should draw a locked tray first";
}

TEST_F(Race, ATrayChoiceWithoutAPressedMarkerDoesNothing) {
    // A valid index is not enough: the lock marker is looked for on the pressed control, and a
    // direct call has none, so the choice is refused and logged.
    race->SelectTray(0);
    StepFrame();
    EXPECT_FALSE(race->GamePanel->activeSelf());
    EXPECT_TRUE(LogContains("SelectTray: the pressed control carries no lock marker"));
}

TEST_F(Race, TheTutorialGoesAtTheFirstTouchAndComesBackEveryGame) {
    Start("TwoPlayersButton", 0);
    EXPECT_TRUE(race->showingtutorial);
    Tap(race->d1->gameObject());
    EXPECT_FALSE(race->Tutorial->activeSelf());
    EXPECT_EQ(PlayCount("dice"), 0) << "the touch that clears the overlay does not roll";
    race->Replay();
    StepFrame();
    EXPECT_TRUE(race->Tutorial->activeSelf());
}

TEST_F(Race, ScreensChangeOneAtATimeAndThePlayScreenHonoursTheLock) {
    auto ui = race->screens;
    EXPECT_TRUE(ui->ModeScreen->activeSelf());
    ui->ShowBoardScreen();
    EXPECT_FALSE(ui->ModeScreen->activeSelf());
    EXPECT_EQ(ui->CurrentScreen, ui->BoardScreen);
    // ShowPlayScreen takes no argument and goes by the selected object, so setting the selection
    // plays the part of pressing a button. A locked tray and an empty selection both leave
    // BoardScreen current; the open tray 0 moves on.
    EventSystem::SetSelectedGameObject(race->TrayLocks[4]->gameObject());  // locked
    ui->ShowPlayScreen();
    EXPECT_EQ(ui->CurrentScreen, ui->BoardScreen);
    EventSystem::SetSelectedGameObject({});  // nothing pressed: nothing happens
    ui->ShowPlayScreen();
    EXPECT_EQ(ui->CurrentScreen, ui->BoardScreen);
    EventSystem::SetSelectedGameObject(race->TrayLocks[0]->gameObject());
    ui->ShowPlayScreen();
    EXPECT_EQ(ui->CurrentScreen, ui->PlayScreen);
    EXPECT_FALSE(ui->BoardScreen->activeSelf());
    ui->ShowModeScreen();
    EXPECT_FALSE(ui->PlayScreen->activeSelf());
    EXPECT_TRUE(ui->ModeScreen->activeSelf());
}

}  // namespace
