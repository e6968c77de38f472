// The game's random source: integer and float ranges, degenerate bounds and seeding.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/services/Random.h"
#include "platform/services/RandomSource.h"

namespace {

// Draws thousands of numbers per range from sources with fixed seeds, so a failure repeats, and
// checks both the bounds and the spread. Integer ranges leave out the upper bound and give min
// when empty or reversed; float ranges accept their bounds in either order. The last test moves to
// the shared Random functions, where seeding again must replay the same sequence, and then
// compares two sources made without a seed.
TEST(RandomSource, IntRangesExcludeTheUpperBound) {
    struct Case {
        int min, max;
        int expectMin, expectMax;  // inclusive bounds every draw must respect
        bool everyValue;           // the span is small enough that every value must come up
    } cases[] = {
        {0, 10, 0, 9, true},
        {-5, 5, -5, 4, true},
        {1, 6, 1, 5, true},   // a die
        {0, 1, 0, 0, true},
        {7, 7, 7, 7, true},   // empty range: min
        {9, 2, 9, 9, true},   // reversed: min
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1, true},
        {INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2, true},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1, false},
    };
    RandomSource rng(12345);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.expectMin);
            ASSERT_LE(v, c.expectMax);
            seen.insert(v);
        }
        // Range(0, 10) must give 9 - 0 + 1 = 10 different values. The subtraction is skipped for
        // the widest range, where it would overflow int.
        if (c.everyValue) EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.expectMax - c.expectMin) + 1);
        else EXPECT_GT(seen.size(), 1900u);
    }
}

TEST(RandomSource, FloatRangesIncludeBothEnds) {
    struct Case {
        float min, max;
    } cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {3.0f, 3.0f}, {5.0f, 2.0f}, {-1e30f, 1e30f}, {0.1f, 0.1000001f}};
    RandomSource rng(99);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << "f, " << c.max << "f)");
        // Reversed bounds cover the same span: for 5 and 2, lo is 2 and hi is 5.
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // Each starts at the opposite end, so the first draw replaces both.
        float smallest = hi, largest = lo;
        for (int i = 0; i < 5000; ++i) {
            float v = rng.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // The draws spread over the whole range.
        EXPECT_LE(smallest, lo + (hi - lo) * 0.01f);
        // Within one percent of the span: for -2.5 to 2.5 the largest draw must reach 2.45.
        EXPECT_GE(largest, hi - (hi - lo) * 0.01f);
    }
    for (int i = 0; i < 5000; ++i) {
        float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomSource, SeedRepeatsTheGameAndFreshSourcesDiffer) {
    Random::InitState(2024);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000));
    // Drawn after the ints, so the replay below must also match across a change of type.
    float f1 = Random::Range(0.0f, 10.0f);
    Random::InitState(2024);
    std::vector<int> again;
    for (int i = 0; i < 50; ++i) again.push_back(Random::Range(0, 1000));
    EXPECT_EQ(first, again);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), f1);

    RandomSource a, b;  // clock-seeded: independent of each other and of the game's source
    std::vector<int> da, db;
    for (int i = 0; i < 20; ++i) {
        da.push_back(a.Range(0, 1 << 30));
        db.push_back(b.Range(0, 1 << 30));
    }
    EXPECT_NE(da, db);
}

}  // namespace
