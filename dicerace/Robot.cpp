/*
 * Plays a turn without input. Throw starts the roll, Update sees c rise above zero and starts
 * PopRun, and poping stops Update from starting a second run during the gaps.
 */
#include "dicerace/Robot.h"

#include "dicerace/Dice.h"
#include "dicerace/RaceFeedback.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

void Robot::Throw() {
    if (dice) dice->Throw(PopCallback(), true);
}

void Robot::Update() {
    if (c > 0 && !poping) {
        poping = true;
        StartCoroutine(PopRun());
    }
}

void Robot::OnBound() {
    // A run cut off by going home or replaying would otherwise leave `poping` set for good.
    StopAllCoroutines();
    poping = false;
}

Routine Robot::PopRun() {
    while (c > 0) {
        // Pops go in order from 0, so count is also the index of the next standing bubble.
        const std::size_t at = static_cast<std::size_t>(count);
        PopOne(at < MyPopits.size() && MyPopits[at] ? MyPopits[at]->gameObject() : Ref<GameObject>{});
        RaceFeedback::Pop();
        if (count == total) {
            // The flag is cleared before Report, whose callback may start the next turn at once.
            poping = false;
            Report(true);
        } else if (c == 0) {
            poping = false;
            Report(false);
        }
        co_await WaitForSeconds{kPopGap};
    }
}
