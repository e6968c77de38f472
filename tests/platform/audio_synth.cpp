// The synthesizer: voices sound at their pitch and length; mixing, filters and normalising behave.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Synth.h"

namespace {
int ZeroCrossings(const Synth::Buffer& b) {
    int n = 0;
    for (std::size_t i = 1; i < b.size(); ++i) n += (b[i - 1] < 0) != (b[i] < 0);
    return n;
}
}  // namespace

TEST(Synth, VoicesHaveTheirLengthAndPitch) {
    Synth::Voice v;
    v.startHz = v.endHz = 441.0f;
    v.duration = 0.5f;
    v.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    const auto b = Synth::Render(v);
    EXPECT_EQ(b.size(), std::size_t(Synth::kSampleRate / 2));
    EXPECT_NEAR(ZeroCrossings(b), 441, 3);  // two crossings a cycle for half a second
    EXPECT_NEAR(Synth::Peak(b), 1.0f, 0.01f);
    v.endHz = 882.0f;  // a glide up crosses more often
    EXPECT_GT(ZeroCrossings(Synth::Render(v)), 600);
}

TEST(Synth, EnvelopeRisesDecaysAndReleases) {
    const Synth::Envelope e{0.1f, 0.1f, 0.5f, 0.1f};
    EXPECT_NEAR(e.Level(0.05f, 1.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(e.Level(0.1f, 1.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(e.Level(0.5f, 1.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(e.Level(0.95f, 1.0f), 0.25f, 1e-3f);
    EXPECT_EQ(e.Level(1.0f, 1.0f), 0.0f);
    EXPECT_EQ(e.Level(-0.1f, 1.0f), 0.0f);
}

TEST(Synth, MixFiltersAndNormalise) {
    Synth::Buffer a = Synth::Silence(0.1f);
    Synth::Voice v;
    v.duration = 0.1f;
    v.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    Synth::Mix(a, Synth::Render(v), 0.05f, 0.5f);
    EXPECT_EQ(a.size(), std::size_t(0.15f * Synth::kSampleRate));
    EXPECT_EQ(a[100], 0.0f);
    EXPECT_NEAR(Synth::Peak(a), 0.5f, 0.01f);
    Synth::Normalize(a, 0.9f);
    EXPECT_NEAR(Synth::Peak(a), 0.9f, 1e-4f);
    Synth::Buffer silent = Synth::Silence(0.1f);
    Synth::Normalize(silent);
    EXPECT_EQ(Synth::Peak(silent), 0.0f);
    // A low pass far below a high tone takes most of it away; a high pass keeps it.
    v.startHz = v.endHz = 8000.0f;
    Synth::Buffer low = Synth::Render(v), high = low;
    Synth::LowPass(low, 300.0f);
    Synth::HighPass(high, 300.0f);
    EXPECT_LT(Synth::Rms(low), 0.05f);
    EXPECT_GT(Synth::Rms(high), 0.6f);
    const auto clip = Synth::ToClip("x", {2.0f, -3.0f});
    EXPECT_EQ(clip->samples(), (std::vector<float>{1.0f, -1.0f}));
    EXPECT_EQ(clip->name(), "x");
}
