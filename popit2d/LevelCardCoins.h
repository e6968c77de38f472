// LevelCardCoins: brings the coin tags of a mode's level cards up to date whenever the selection
// is shown (entering the scene, and back from a level).
#pragma once

#include <functional>

#include "platform/engine/Component.h"

class LevelCardCoins : public ScriptBehaviour {
public:
    std::function<void()> refresh;  // scene-set: writes each card's coins

    void OnEnable() override {
        if (refresh) refresh();
    }
};
