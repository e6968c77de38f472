// The key chain: its keys (tag "obj") dip and spring back when the primary pointer goes down on
// them, with a click restarted on every press.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "toys/GadgetPointer.h"

class KeyChainButtonPress : public ScriptBehaviour {
public:
    static constexpr KeyTravel kKeyTravel{1, 0.11f, 0.63f};

    Ref<GameObject> btsound;  // its audio source plays the key sound

    void Update() override;
};
