// One button that mutes or unmutes the whole game (the master volume) and shows its state.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UI.h"

class SoundSetting : public ScriptBehaviour {
public:
    SpriteRef soundOn;
    SpriteRef soundOff;
    Ref<Button> soundButton;  // its image shows the state

    void Start() override;
    void ToggleSound();

private:
    void ShowPicture(const SpriteRef& picture);
};
