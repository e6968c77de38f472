// The privacy buttons of other screens: the policy link, and pausing the game's time while a
// privacy dialog is up.
#pragma once

#include "platform/engine/Component.h"

class OpenConsent : public ScriptBehaviour {
public:
    void OpenPrivacyPolicyLink();
    void StopGame();
    void ResumeGame();
};
