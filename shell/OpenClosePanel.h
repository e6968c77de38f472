// A button that shows and hides a panel in turn.
#pragma once

#include "platform/Core.h"

class OpenClosePanel : public ScriptBehaviour {
public:
    Ref<GameObject> SoundPanel;
    bool isEnabled = false;

    void Start() override;
    void ToggleObject();
};
