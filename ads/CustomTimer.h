// A one-shot timer in real (unscaled) time, so it runs while the game's time scale is 0: the ad
// manager uses it to drop its loading overlay 0.1 s after a full-screen ad goes away.
#pragma once

#include <functional>

#include "platform/engine/Component.h"

class CustomTimer : public ScriptBehaviour {
   public:
    float elapsedTime = 0.0f;
    bool isRunning = false;
    std::function<void()> customAction;

    // Stores the action and starts counting; a second call before it fires replaces the action
    // and restarts the count.
    void StartTimer(std::function<void()> actionToCall);
    void Update() override;
    float delaySeconds() const { return delay; }

   private:
    float delay = 0.1f;
};
