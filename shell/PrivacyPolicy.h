// The first screen: on the very first start it asks the player to accept the privacy terms;
// once accepted, every later start shows only the centred logo for 1 s and goes on.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class PrivacyPolicy : public ScriptBehaviour {
public:
    static constexpr float kPassThrough = 1.0f;

    Ref<GameObject> logo;       // with a RectTransform; centred on a returning start
    Ref<GameObject> parentObj;  // the panel with the link and the two buttons

    // The player accepted the terms on an earlier start (any stored value above zero).
    static bool Accepted();

    void Start() override;

    void PrivacyAccepted();
    void PrivacyRejected();
    void GoTOPrivacyLink();

private:
    Routine PassThrough();
};
