// DesktopHaptics: the desktop's haptics backend. Requests are logged by the haptics service
// itself; with the nudge setting on, rigid and success haptics shake the picture a few pixels.
#pragma once

#include <glm/glm.hpp>

#include "platform/services/Haptics.h"

class DesktopHaptics : public HapticBackend {
public:
    explicit DesktopHaptics(bool nudge) : nudge_(nudge) {}
    void Play(const HapticRequest& request) override;
    // The picture's offset in pixels at time `now` (seconds of the runtime's clock).
    glm::vec2 Offset(double now) const;
    void SetClock(double now) { now_ = now; }
    bool nudge() const { return nudge_; }

private:
    bool nudge_;
    double now_ = 0.0;
    double started_ = -1.0;
    float strength_ = 0.0f;
};
