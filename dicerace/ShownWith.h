// ShownWith: keeps one object shown exactly while another is (or, inverted, while it is not).
// The race's opaque menu screens step out of sight with it while the game panel shows: the tray
// is drawn under every screen, and a new game sets the screen manager back to its mode screen so
// that going home finds it waiting.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class ShownWith : public ScriptBehaviour {
public:
    Ref<GameObject> target;
    Ref<GameObject> leader;
    bool inverted = false;

    void LateUpdate() override {
        if (!target) return;
        const bool leaderShown = leader && leader->activeInHierarchy();
        const bool shown = inverted ? !leaderShown : leaderShown;
        if (target->activeSelf() != shown) target->SetActive(shown);
    }
};
