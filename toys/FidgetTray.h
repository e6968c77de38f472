// The two-sided fidget tray: its bubbles (tag "buble") press in under a tap or a held drag; the
// 24th press of a side turns the tray over in 2 s and the side that comes up, swapped in at 0.5 s,
// is fresh.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class FidgetTray : public ScriptBehaviour {
public:
    static constexpr int kPressesPerSide = 24;
    static constexpr float kTurnSeconds = 2.0f;
    static constexpr float kSwapSeconds = 0.5f;

    Ref<GameObject> MainTray;  // turns over
    Ref<GameObject> Front;     // each side's children are its bubbles
    Ref<GameObject> Back;
    Ref<GameObject> sound;     // its audio source plays the press
    int count = 0;             // presses on the side facing the player
    bool traypos = false;      // the back faces the player
    bool PressDwon = false;    // the pointer is held

    void Update() override;
    // After the swap delay: the side now facing the player shows, fresh; the other hides.
    Routine Rotatetray();

private:
    Ref<GameObject> HitBubble() const;
    static void PressBubble(const Ref<GameObject>& bubble);
    void TurnTray();
};
