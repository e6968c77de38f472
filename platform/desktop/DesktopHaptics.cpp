/*
 * Turns rigid and success haptics into a brief, fading wobble: Play stamps the time last given to
 * SetClock, and Offset measures from it.
 */
#include "platform/desktop/DesktopHaptics.h"

#include <cmath>

namespace {
constexpr double kNudgeSeconds = 0.12;
}

void DesktopHaptics::Play(const HapticRequest& r) {
    if (!nudge_) return;
    if (r.kind != HapticKind::RigidImpact && r.kind != HapticKind::Success) return;
    started_ = now_;
    strength_ = r.kind == HapticKind::Success ? 5.0f : 3.0f;
}

glm::vec2 DesktopHaptics::Offset(double now) const {
    if (started_ < 0.0) return {0, 0};
    const double t = now - started_;
    if (t < 0.0 || t > kNudgeSeconds) return {0, 0};
    // At 0.03 s, fall is 0.75, so a Success swings x within 3.75 pixels.
    const float fall = static_cast<float>(1.0 - t / kNudgeSeconds);
    const float phase = static_cast<float>(t * 2.0 * 3.14159265 * 28.0);
    return {std::sin(phase) * strength_ * fall, std::cos(phase * 1.3f) * strength_ * 0.5f * fall};
}
