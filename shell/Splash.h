// The splash: shows the logo and loads the main menu 4 s later, whatever the player touches.
#pragma once

#include "platform/engine/Component.h"

class Splash : public ScriptBehaviour {
public:
    static constexpr float kDelay = 4.0f;
    void Start() override;
    void ChangeScene();
};
