// TurnHint: the short line beside the die that tells the player what to do now: tap the die, how
// many bubbles are left to pop in this throw, that the robot is playing, or that a throw was too
// large for the bubbles left and the turn passed.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/UI.h"

class KelvaroManager;

class TurnHint : public ScriptBehaviour {
public:
    static constexpr float kLostSeconds = 1.4f;

    Ref<KelvaroManager> race;
    Ref<Text> label;

    void LateUpdate() override;

private:
    int turn_ = 0;           // 1 or 2: whose marker showed last frame
    int countAtTurn_ = 0;    // bubbles that player had popped when its turn began
    double lostUntil_ = -1;  // the "lost throw" line shows until then
};
