// Hides its own object `delay` seconds after each time it is shown.
#pragma once

#include "platform/engine/Component.h"

class TurnMeOff : public ScriptBehaviour {
public:
    float delay = 0.5f;

    void OnEnable() override;
    void TurnOff();
};
