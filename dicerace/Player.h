// Player: the human. After a throw, each touch on one of its own bubbles pops it, up to the
// thrown number; touches on the other board, the die, the interface or empty space do nothing.
#pragma once

#include "dicerace/PlayerBehaviour.h"

class Player : public PlayerBehaviour {
public:
    void Update() override;

private:
    // Pops the own bubble under a screen point, if there is one; false when the point hits none.
    bool TryPop(glm::vec2 screen);
};
