// One button that switches haptics on or off, shows its state and refreshes the shared haptics
// flag of the dinosaur sound service.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

class HapticSetting : public ScriptBehaviour {
public:
    SpriteRef hapticOn;
    SpriteRef hapticOff;
    bool hapticEnabled = true;
    Ref<Button> hapticButton;  // its image shows the state

    void Start() override;
    void ToggleHaptics();

private:
    void ShowPicture(const SpriteRef& picture);
};
