// The sound and haptics switches with their labels, built the same wherever a player meets them
// (the main menu's bottom bar, the boards' settings panel), so each switch has one meaning: sound
// is the whole game's volume ("SoundVolume"), haptics the shared haptics flag ("HapticEnabled").
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"

namespace SettingSwitches {

struct Layout {
    glm::vec2 soundPos;
    glm::vec2 hapticPos;
    glm::vec2 size;       // each button's rectangle
    int iconPx;           // the button art's size
    float labelBelow;     // from a button's centre down to its label's
    glm::vec2 labelSize;
    int labelFont;
};

// The buttons' pictures at `iconPx`: sound on and off, haptics on and off.
struct Pictures {
    SpriteRef soundOn, soundOff, hapticOn, hapticOff;
};
Pictures MakePictures(int iconPx);

// Adds "SoundButton"/"HapticButton" (with their SoundSetting/HapticSetting) and their labels under
// `parent`; `clickSound` plays after each toggle.
void Make(const Ref<Transform>& parent, const Layout& layout, std::function<void()> clickSound);

}  // namespace SettingSwitches
