// A button that shows and hides a panel in turn.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class OpenClosePanel : public ScriptBehaviour {
public:
    Ref<GameObject> SoundPanel;
    bool isEnabled = false;

    void Start() override;
    void ToggleObject();
};
