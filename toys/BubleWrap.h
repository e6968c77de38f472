// The 3D bubble wrap: bubbles (tag "obj", each a skinned mesh whose blend shape 0 is the press and
// a box collider) pop while the primary pointer is held and swept over them. Once every bubble of
// the sheet has popped, the whole sheet is restored in the same frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class BubleWrap : public ScriptBehaviour {
public:
    Ref<GameObject> BubleActivit;  // its children are the bubbles
    Ref<GameObject> BubleSound;    // its audio source plays the pop
    int TotalBubles = 0;           // pops since the last restore
    bool bubledown = false;        // the pointer is held

    void Update() override;

private:
    void Restore();
};
