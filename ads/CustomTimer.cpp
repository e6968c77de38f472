/*
 * Adds up unscaled frame time and runs the stored action once the delay is reached.
 */
#include "ads/CustomTimer.h"
#include "platform/engine/Time.h"

void CustomTimer::StartTimer(std::function<void()> actionToCall) {
    customAction = std::move(actionToCall);
    elapsedTime = 0.0f;
    isRunning = true;
}

void CustomTimer::Update() {
    if (!isRunning) return;
    elapsedTime += Time::unscaledDeltaTime();
    if (elapsedTime >= delay) {
        isRunning = false;
        if (customAction) {
            // With the flag already down and a copy running, the action may call StartTimer
            // itself.
            auto action = customAction;
            action();
        }
    }
}
