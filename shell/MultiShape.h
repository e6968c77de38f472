// Shows one shape of a set at a time.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MultiShape : public ScriptBehaviour {
public:
    std::vector<Ref<GameObject>> shapes;

    void ShowShape(int index);
    void HideAll();
};
