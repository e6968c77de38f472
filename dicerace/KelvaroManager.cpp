/*
 * Runs a race from the tray choice to the result. SelectTray and SelectRandomTray pass an unlocked
 * tray to OpenTray, which picks the pairing by isSinglePlayer and ends in Play. Play binds both
 * players to their boards and the shared die, registers their turn-end callbacks and starts player
 * 1. From there the callbacks drive the game: false hands the turn over through GiveTurnTo, true
 * goes to GameComplete. PB1, PB2 and CurrentTray keep the current game for Replay and Home.
 */
#include "dicerace/KelvaroManager.h"

#include <algorithm>
#include <cctype>

#include "ads/GMAdsManager.h"
#include "ads/GameWork/Scripts/RewardBaseUnlock.h"
#include "dicerace/Dice.h"
#include "dicerace/PlayerBehaviour.h"
#include "dicerace/PressedLock.h"
#include "dicerace/RaceFeedback.h"
#include "dicerace/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"

namespace {
// Both overloads skip a null reference, so a panel or marker left unset in the scene is passed
// over.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void SetShown(const Ref<PlayerBehaviour>& p, bool shown) {
    if (p) p->gameObject()->SetActive(shown);
}
std::string Upper(std::string s) {
    // The character goes in as unsigned because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}
}  // namespace

void KelvaroManager::Start() { SetShown(Player2Image, false); }

// The tutorial does not hold the game back: Play shows it and gives player 1 the turn in the same
// call.
void KelvaroManager::Update() {
    if (!showingtutorial) return;
    bool touched = Input::GetMouseButtonDown(0);
    // Only a touch that begins in this frame counts, so a finger already resting on the screen
    // does not dismiss the tutorial.
    for (const Touch& t : Input::touches()) touched = touched || t.phase == TouchPhase::Began;
    if (!touched) return;
    SetShown(Tutorial, false);
    showingtutorial = false;
}

void KelvaroManager::SelectTray(int index) {
    // The lock comes from the pressed button, not from the index. A null result has already been
    // logged by PressedLock.
    auto lock = PressedLock("SelectTray");
    if (!lock) return;
    if (lock->isLocked) {
        AskToUnlock(lock);
        return;
    }
    OpenTray(index);
}

void KelvaroManager::SelectRandomTray() {
    if (Popits.empty()) {
        Debug::LogError("SelectRandomTray: the race has no trays");
        return;
    }
    const int index = Random::Range(0, static_cast<int>(Popits.size()));
    // The drawn tray's own lock decides, not the random button's.
    const auto at = static_cast<std::size_t>(index);
    Ref<GameWork::Scripts::RewardBaseUnlock> lock = at < TrayLocks.size() ? TrayLocks[at] : nullptr;
    if (lock && lock->isLocked) {
        AskToUnlock(lock);
        return;
    }
    OpenTray(index);
}

// The reward unlocks the tray but does not open it; the player has to choose it again. The lock is
// captured by the callback and checked once more when the reward arrives.
void KelvaroManager::AskToUnlock(const Ref<GameWork::Scripts::RewardBaseUnlock>& lock) {
    if (auto ads = GMAdsManager::Instance())
        ads->Show_Rewarded([lock] {
            if (lock) lock->UnlockedLevel();
        });
}

void KelvaroManager::OpenTray(int index) {
    if (index < 0 || index >= static_cast<int>(Popits.size()) || !Popits[static_cast<std::size_t>(index)]) {
        Debug::LogError("SelectTray: no tray at " + std::to_string(index));
        return;
    }
    Invoke(&KelvaroManager::ShowAd, kShowAdDelay);
    // The old tray must be hidden before CurrentTray changes, because afterwards nothing here
    // remembers which tray was showing.
    SetShown(CurrentTray, false);
    CurrentTray = Popits[static_cast<std::size_t>(index)];
    currentTray_ = index;
    if (isSinglePlayer) PlayVsRobot();
    else PlayVsPlayer();
}

void KelvaroManager::PlayVsPlayer() {
    if (p1) p1->SetName("Player 1");
    if (p2) p2->SetName("Player 2");
    Play(p1, p2);
}

void KelvaroManager::PlayVsRobot() {
    if (p1) p1->SetName("You");
    if (AI) AI->SetName("Robot");
    Play(p1, AI);
}

void KelvaroManager::Play(const Ref<PlayerBehaviour>& pp1, const Ref<PlayerBehaviour>& pp2) {
    SetShown(GamePanel, true);
    SetShown(CompletePanel, false);
    if (screens) screens->ShowMainScreen();

    // The players of another pairing stay out of the game (a robot game after a two-player one).
    for (const auto& p : {p1, p2, AI})
        if (p && p != pp1 && p != pp2) SetShown(p, false);
    SetShown(CurrentTray, true);
    if (d1) {
        d1->gameObject()->SetActive(true);
        d1->ResetDie();  // a roll left waiting by the last game belongs to nobody now
    }
    SetShown(pp1, true);
    SetShown(pp2, true);

    // The pairing is stored before any turn starts, since the callbacks, GiveTurnTo, Replay and
    // Home all read it from these fields.
    PB1 = pp1;
    PB2 = pp2;
    SetShown(Player1Image, true);
    SetShown(Player2Image, false);

    if (!CurrentTray || !PB1 || !PB2) {
        Debug::LogError("Play: a game needs a tray and two players");
        return;
    }
    auto tray = CurrentTray->transform();
    if (tray->childCount() < 2) {
        Debug::LogError("Play: the tray " + CurrentTray->name() + " has no two boards");
        return;
    }
    Ref<KelvaroManager> self(this);
    // InitBehaviour returns the player itself, which allows the chained OnComplete. The callback
    // stays with the player, so it checks that the manager still exists. It hears false both for a
    // throw that was used up and for one that did not fit.
    PB1->InitBehaviour(tray->GetChild(0), d1, "P1")->OnComplete([self](bool won) {
        if (!self) return;
        if (won) {
            Debug::Log("Player won");
            self->WinShowsAdvert();
            self->GameComplete(self->PB1);
        } else {
            Debug::Log("player turn completed");
            self->GiveTurnTo(2);
        }
    });
    PB2->InitBehaviour(tray->GetChild(1), d1, "P2")->OnComplete([self](bool won) {
        if (!self) return;
        if (won) {
            Debug::Log("robot won");
            self->WinShowsAdvert();
            self->GameComplete(self->PB2);
        } else {
            Debug::Log("robot turn completed");
            self->GiveTurnTo(1);
        }
    });

    SetShown(Tutorial, true);
    showingtutorial = true;
    if (p1Text) p1Text->text = PB1->name();
    if (p2Text) p2Text->text = PB2->name();
    // This comes last because Throw hands the die a live callback, and by then both players must
    // be bound and listening.
    GiveTurnTo(1);
}

void KelvaroManager::WinShowsAdvert() {
    if (auto ads = GMAdsManager::Instance()) ads->Show_Interstitial();
    Debug::Log("Ad showed");
}

// Any value other than 1 selects PB2. The markers change before the throw, so they already show
// the new player when the roll begins.
void KelvaroManager::GiveTurnTo(int player) {
    SetShown(Player1Image, player == 1);
    SetShown(Player2Image, player == 2);
    auto next = player == 1 ? PB1 : PB2;
    if (next) next->Throw();
}

// No further turn is given, and the die is hidden until Play shows it again. The name is shown in
// capitals, "Robot" as "ROBOT".
void KelvaroManager::GameComplete(const Ref<PlayerBehaviour>& winner) {
    RaceFeedback::OneShot("win");
    RaceFeedback::Success();
    if (winText && winner) winText->text = Upper(winner->name());
    SetShown(GamePanel, true);
    SetShown(CompletePanel, true);
    if (d1) d1->gameObject()->SetActive(false);
}

// Cuts the players off from the manager, so a turn that ends late cannot start another one. Play
// installs fresh callbacks.
void KelvaroManager::ClearCallbacks() {
    if (PB1) PB1->RemoveListner();
    if (PB2) PB2->RemoveListner();
}

void KelvaroManager::Replay() {
    Invoke(&KelvaroManager::ShowAd, kShowAdDelay);
    Debug::Log("this is interstitial add ");
    ClearCallbacks();
    // CurrentTray is left as it is, and InitBehaviour puts every bubble back up and zeroes both
    // players' counts.
    Play(PB1, PB2);
    SetShown(CompletePanel, false);
    SetShown(GamePanel, true);
    SetShown(HomePanel, false);
}

void KelvaroManager::Home() {
    Invoke(&KelvaroManager::ShowAd, kShowAdDelay);
    Debug::Log("this is interstitial add ");
    ClearCallbacks();
    // The waiting roll is dropped while the game is being taken down. The pairing and the tray are
    // only hidden, not cleared; the next OpenTray replaces them.
    if (d1) d1->ResetDie();
    SetShown(PB1, false);
    SetShown(PB2, false);
    SetShown(CurrentTray, false);
    if (d1) d1->gameObject()->SetActive(false);
    SetShown(GamePanel, false);
    SetShown(CompletePanel, false);
    if (screens) screens->ShowModeScreen();
}

void KelvaroManager::ShowAd() { Debug::Log("this is interstitial add "); }
