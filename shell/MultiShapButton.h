// A button that cycles through a row of objects, showing one at a time and wrapping at the end.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MultiShapButton : public ScriptBehaviour {
public:
    std::vector<Ref<GameObject>> Buttons;
    int current = 0;

    void SwitchButton();
};
