// NetaaaGaya: the retry button of the no-network notice in front of the twin manager's boards.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Popit2DManagerAntistress;

class NetaaaGaya : public ScriptBehaviour {
public:
    Ref<Popit2DManagerAntistress> p2dm;

    // With any network the notice hides itself and the manager retries; without one it stays.
    void CheckConnectivity();
};
