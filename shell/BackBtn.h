// A plain button that loads a scene by name.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class BackBtn : public ScriptBehaviour {
public:
    void LoadScene(const std::string& sceneName);
};
