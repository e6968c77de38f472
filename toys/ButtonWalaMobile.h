// ButtonWalaMobile: a phone case with push buttons (tag "button"). The primary pointer pushes a
// button in and holds it there; lifting it, wherever it is by then, lets the button back out.
// Each push pays a coin and gives a light tap.
#pragma once

#include "platform/engine/Component.h"
#include "platform/physics/Physics.h"

class ButtonWalaMobile : public ScriptBehaviour {
public:
    float buttonYPosition = 0.1f;  // how far a button travels when pushed, along its forward
    Ray ray;                       // the last press's ray and hit
    RaycastHit hit;

    void Update() override;

private:
    bool pushed_ = false;  // the last press pushed hit's button in
};
