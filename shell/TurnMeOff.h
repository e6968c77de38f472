// Hides its own object `delay` seconds after each time it is shown.
#pragma once

#include "platform/Core.h"

class TurnMeOff : public ScriptBehaviour {
public:
    float delay = 0.5f;

    void OnEnable() override;
    void TurnOff();
};
