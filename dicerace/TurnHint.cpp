/*
 * Rewrites the label each frame from the race's current state. It remembers whose marker showed
 * and that player's popped count at the last turn change, and comparing them at the next change
 * reveals a throw that popped nothing.
 */
#include "dicerace/TurnHint.h"

#include "dicerace/Dice.h"
#include "dicerace/KelvaroManager.h"
#include "dicerace/PlayerBehaviour.h"
#include "dicerace/Robot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void TurnHint::LateUpdate() {
    if (!race || !label) return;
    if (race->showingtutorial) {  // a new game: nothing carries over from the last one
        turn_ = 0;
        lostUntil_ = -1;
        label->text.clear();
        return;
    }
    // A missing or hidden second marker counts as player 1's turn.
    const int turn = race->Player2Image && race->Player2Image->activeSelf() ? 2 : 1;
    auto current = turn == 1 ? race->PB1 : race->PB2;
    if (turn != turn_) {
        // A turn that passes with nothing popped was a throw too big for the bubbles left.
        auto last = turn_ == 1 ? race->PB1 : race->PB2;
        // Starting at 12 popped and ending at 12 shows the message for 1.4 seconds; turn_ 0 means
        // no turn has been seen yet.
        if (turn_ != 0 && last && last->count == countAtTurn_) lostUntil_ = Time::time() + kLostSeconds;
        countAtTurn_ = current ? current->count : 0;
        turn_ = turn;
    }
    std::string line;
    if (Time::time() < lostUntil_) {
        line = "Too many! Turn passes";
    } else if (race->d1 && race->d1->dice && race->d1->dice->enabled()) {
        line = "Tap the die!";
    } else if (current && current->c > 0) {
        if (RefCast<Robot>(current)) line = "Robot pops...";
        else line = "Pop " + std::to_string(current->c) + (current->c == 1 ? " bubble" : " bubbles");
    } else if (current && RefCast<Robot>(current)) {
        line = "Robot's turn";
    }
    label->text = line;
}
