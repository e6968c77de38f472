/*
 * Counts num down by frame time, shows it rounded, then hides the panel.
 */
#include "shell/CountdownTimer.h"
#include "platform/engine/Time.h"

#include <cmath>
#include <string>

void CountdownTimer::OnEnable() {
    num = kRestart;
    i = 0;
}

void CountdownTimer::Update() {
    if (num >= 0.5f) {
        // Rounds half to even, like the label format "0".
        if (txt) txt->text = std::to_string(static_cast<int>(std::nearbyint(num)));
        num -= Time::deltaTime();
    } else {
        CALLFunction();
    }
}

void CountdownTimer::CALLFunction() {
    // Update calls this every frame once num is under 0.5, so i limits the hiding to once per
    // enabling.
    if (i != 0) return;
    if (panel) panel->SetActive(false);
    i = 1;
}
