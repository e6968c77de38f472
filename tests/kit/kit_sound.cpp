// The sound kit: every clip in the registry is audible, short, within range and correctly named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kit/SoundKit.h"

namespace {
// Measures the samples of the kit's clips and checks them against limits for loudness, length and
// difference. The helpers reduce a clip, or a pair of clips, to one number, and the tests fetch
// clips by name from the registry and compare those numbers with fixed bounds.
float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples()) p = std::max(p, std::fabs(s));
    return p;
}
// Sums in double so that long clips do not lose small squares to rounding. An empty clip gives 0
// rather than dividing by zero, and so counts as silent.
float Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples()) sum += double(s) * s;
    return c.samples().empty() ? 0.0f : float(std::sqrt(sum / double(c.samples().size())));
}
// Normalised correlation of two clips over their common start.
float Similarity(const AudioClip& a, const AudioClip& b) {
    // Samples beyond the shorter clip are ignored, and no time shift is tried.
    const std::size_t n = std::min(a.samples().size(), b.samples().size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a.samples()[i]) * b.samples()[i];
        aa += double(a.samples()[i]) * a.samples()[i];
        bb += double(b.samples()[i]) * b.samples()[i];
    }
    // Dividing by both magnitudes removes loudness: {1, 0} against {1, 1} gives 1 / sqrt(2), about
    // 0.71, at any volume. The absolute value makes an inverted copy count as identical, and the
    // tiny term turns silence into 0 instead of 0 / 0.
    return float(std::fabs(ab) / std::sqrt(aa * bb + 1e-12));
}
}  // namespace

TEST(SoundKit, EveryClipIsAudibleShortAndInRange) {
    const std::vector<std::string> needed = {"pop1", "pop2", "pop3", "pop4", "pop5", "click", "select", "PopitLevelUp",
                                             "MiniGameComplete", "correct", "incorrect", "warning", "refill", "dice",
                                             "turn", "win", "key", "switch", "squeak", "bubblewrap", "bubblewrapRefill",
                                             "peapop", "clack", "boing", "squish"};
    // Names the list requires are checked for presence; the loop after it measures whatever is
    // registered, including clips not listed here.
    for (const auto& name : needed) EXPECT_TRUE(SoundKit::Has(name)) << name;
    for (const auto& name : SoundKit::Names()) {
        SCOPED_TRACE(name);
        const AudioClipRef clip = SoundKit::Get(name);
        // Has to be an ASSERT, since the lines below dereference the clip.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LT(clip->length(), 2.0f);
        EXPECT_LE(Peak(*clip), 1.0f);
        EXPECT_GT(Rms(*clip), 0.02f) << "too quiet to hear";
        EXPECT_LT(std::fabs(clip->samples().back()), 0.01f) << "ends on a click";
        // Compares pointers, so a second request must return the same clip object and not an equal
        // copy.
        EXPECT_EQ(SoundKit::Get(name), clip) << "made twice";
    }
}

TEST(SoundKit, TheFivePopsDifferFromEachOther) {
    // Starting j above i compares each of the ten pairs once and no pop with itself.
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j) {
            const auto a = SoundKit::Get("pop" + std::to_string(i)), b = SoundKit::Get("pop" + std::to_string(j));
            EXPECT_LT(Similarity(*a, *b), 0.8f) << "pop" << i << " and pop" << j;
            EXPECT_LT(a->length(), 0.3f);
        }
}

TEST(SoundKit, UnknownNamesGiveNoClip) {
    EXPECT_EQ(SoundKit::Get("pop6"), nullptr);
    EXPECT_EQ(SoundKit::Get(""), nullptr);
    EXPECT_EQ(SoundKit::Get("Pop1"), nullptr) << "names are exact";
    EXPECT_FALSE(SoundKit::Has("nope"));
}
