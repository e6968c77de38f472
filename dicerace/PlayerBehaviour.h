// PlayerBehaviour: what both race players share. A player owns one board of the tray (its bubbles
// tagged with the player's tag), throws the shared die on its turn and may then pop exactly the
// thrown number of its own bubbles. A throw larger than the bubbles still standing is lost and the
// turn passes. The turn-end callback says true when the board is cleared (a win), else false.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"

class Dice;

class PlayerBehaviour : public ScriptBehaviour {
public:
    Ref<Transform> MyPopitsParent;            // this player's board
    std::vector<Ref<BoxCollider2D>> MyPopits;  // its bubbles in hierarchy order, hidden ones included
    std::string MyPopitTag;                    // "P1" or "P2"
    std::function<void(bool)> OnCompleteCallback;
    Ref<Dice> dice;
    int count = 0;  // bubbles popped so far
    int c = 0;      // pops left in this throw; 0 outside a popping phase
    int total = 0;  // bubbles on the board

    // Binds the player to a board and the die and starts it afresh (every bubble up again).
    Ref<PlayerBehaviour> InitBehaviour(const Ref<Transform>& popitsParent, const Ref<Dice>& d,
                                       const std::string& popitTag);
    void OnComplete(std::function<void(bool)> callback) { OnCompleteCallback = std::move(callback); }
    void RemoveListner() { OnCompleteCallback = {}; }

    // Starts this player's turn: a human hears "turn" and taps the die.
    virtual void Throw();
    // The thrown value.
    void Pop(int num);

protected:
    // Ends the turn (or the game, with true); the callback may start the next turn at once.
    void Report(bool won);
    // Hides one own bubble and counts it; returns the pops left before it.
    int PopOne(const Ref<GameObject>& bubble);
    // A player bound again stops whatever its last game left running.
    virtual void OnBound() {}
    // The die's callback for this player.
    std::function<void(int)> PopCallback();
};
