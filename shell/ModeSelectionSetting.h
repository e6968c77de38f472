// The menu's other buttons: a plain scene load with the click sound.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class ModeSelectionSetting : public ScriptBehaviour {
public:
    void LoadScene(const std::string& sceneName);
    void ButtonClickSound();
};
