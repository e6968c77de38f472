// The mode buttons: a choice asks for an interstitial, records "<scene>_SELECTED" and loads the
// scene, in that order within one step.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class ModeSelection : public ScriptBehaviour {
public:
    void LoadScene(const std::string& sceneName);
    // Loads without an advert and without an event.
    void ChangeScene(const std::string& sceneName);
    void ButtonClickSound();
};
