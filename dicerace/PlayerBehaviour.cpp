/*
 * Keeps one player's score: count of total bubbles are gone, and c more may go in this throw.
 * Throw gives the die a callback, the value returns through Pop, and Pop opens the popping phase
 * by setting c. Subclasses then call PopOne for each bubble and Report at the end.
 */
#include "dicerace/PlayerBehaviour.h"

#include "dicerace/Dice.h"
#include "dicerace/RaceFeedback.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Debug.h"

Ref<PlayerBehaviour> PlayerBehaviour::InitBehaviour(const Ref<Transform>& popitsParent, const Ref<Dice>& d,
                                                    const std::string& popitTag) {
    MyPopitsParent = popitsParent;
    dice = d;
    MyPopitTag = popitTag;
    count = 0;
    c = 0;
    OnBound();
    Debug::Log(name() + " " + (d ? d->name() : std::string("(no die)")));
    MyPopits.clear();
    // Bubbles popped in the last game are inactive; without true they would be missed and total
    // would shrink.
    if (popitsParent) MyPopits = popitsParent->gameObject()->GetComponentsInChildren<BoxCollider2D>(true);
    for (auto& bubble : MyPopits) {
        bubble->gameObject()->SetTag(popitTag);
        bubble->SetEnabled(true);
        bubble->gameObject()->SetActive(true);
    }
    total = static_cast<int>(MyPopits.size());
    return Ref<PlayerBehaviour>(this);
}

std::function<void(int)> PlayerBehaviour::PopCallback() {
    Ref<PlayerBehaviour> self(this);
    return [self](int value) {
        if (self) self->Pop(value);
    };
}

void PlayerBehaviour::Throw() {
    RaceFeedback::OneShot("turn");
    RaceFeedback::Success();
    if (dice) dice->Throw(PopCallback(), false);
}

void PlayerBehaviour::Pop(int num) {
    // With total 10 and count 7, a throw of 3 fits and a throw of 4 is lost.
    if (total - count < num) {
        Report(false);  // the throw does not fit: lost, and the turn passes
        return;
    }
    c = num;
}

int PlayerBehaviour::PopOne(const Ref<GameObject>& bubble) {
    if (bubble) bubble->SetActive(false);
    count += 1;
    const int before = c;
    c = before - 1;
    return before;
}

void PlayerBehaviour::Report(bool won) {
    // The copy keeps the function alive if the callback clears or replaces the member while it
    // runs.
    auto callback = OnCompleteCallback;
    if (callback) callback(won);
}
