// The desktop haptics nudge: only rigid and success haptics shake the picture, briefly, and only
// when the setting is on.
#include <gtest/gtest.h>

#include "platform/desktop/DesktopHaptics.h"

TEST(HapticNudge, RigidAndSuccessShakeBrieflyWhenOn) {
    DesktopHaptics off(false);
    for (HapticKind kind : {HapticKind::RigidImpact, HapticKind::Success}) {
        DesktopHaptics h(true);
        h.SetClock(10.0);
        h.Play({kind, 1.0f, 1.0f});
        EXPECT_GT(glm::length(h.Offset(10.01)), 0.5f) << Haptics::KindName(kind);
        EXPECT_EQ(h.Offset(10.5), glm::vec2(0.0f)) << "the shake is over";
        EXPECT_EQ(h.Offset(9.9), glm::vec2(0.0f));
    }
    for (HapticKind kind : {HapticKind::Selection, HapticKind::SoftImpact, HapticKind::Transient}) {
        DesktopHaptics h(true);
        h.SetClock(1.0);
        h.Play({kind, 1.0f, 1.0f});
        EXPECT_EQ(h.Offset(1.01), glm::vec2(0.0f)) << Haptics::KindName(kind);
    }
    off.SetClock(1.0);
    off.Play({HapticKind::RigidImpact, 1.0f, 1.0f});
    EXPECT_EQ(off.Offset(1.01), glm::vec2(0.0f));
}
