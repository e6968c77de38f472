// The mode buttons: a choice asks for an interstitial, records "<scene>_SELECTED" and loads the
// scene, in that order within one step. Once the menu has stood a moment with no advert over it,
// the pictures of the scenes its buttons open start being made ahead, so a scene chosen opens
// without painting them (and never while an advert's pictures are in memory too).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class ModeSelection : public ScriptBehaviour {
public:
    // After its opening frames a screen stands still: a player reads it for a second or more.
    static constexpr float kAheadAfterSeconds = 0.5f;
    // The scenes the buttons open.
    std::vector<std::string> scenes;

    void Update() override;
    void LoadScene(const std::string& sceneName);
    // Loads without an advert and without an event.
    void ChangeScene(const std::string& sceneName);
    void ButtonClickSound();

private:
    float standing_ = 0.0f;  // seconds the menu has stood with no advert over it
    bool ahead_ = false;
};
