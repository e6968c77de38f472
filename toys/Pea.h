// One pea in its pod: whether it is popped, and which pod (an index into PeaPopManager's peaData).
#pragma once

#include "platform/engine/Component.h"

class Pea : public ScriptBehaviour {
public:
    bool PeaPresFound = false;  // popped
    int peaIndex = 0;           // its pod in peaData (scene-set)
};
