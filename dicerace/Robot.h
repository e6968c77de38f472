// Robot: the computer player. Its die rolls by itself; after the roll it pops its own bubbles in
// hierarchy order, the first at once and the next ones 0.3 s apart, without sound of the turn.
#pragma once

#include "dicerace/PlayerBehaviour.h"

class Robot : public PlayerBehaviour {
public:
    static constexpr float kPopGap = 0.3f;

    bool poping = false;  // a popping run is under way

    void Throw() override;
    void Update() override;

protected:
    void OnBound() override;

private:
    Routine PopRun();
};
