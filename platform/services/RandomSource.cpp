#include "platform/services/RandomSource.h"

#include <algorithm>
#include <atomic>
#include <chrono>

RandomSource::RandomSource() : engine_(ClockSeed()) {}

std::uint64_t RandomSource::ClockSeed() {
    static std::atomic<std::uint64_t> counter{0};
    auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // splitmix64 of the mix, so close clock readings give unrelated seeds
    std::uint64_t z = now ^ (wall << 1) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Reject the top sliver that would make low values more likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float RandomSource::value() {
    // 24 bits over 2^24 - 1 steps: exact in a float, and both 0 and 1 can come up.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(engine_() >> 40) / static_cast<float>(kSteps);
}

float RandomSource::Range(float min, float max) {
    float t = value();
    if (t >= 1.0f) return max;
    float r = min + (max - min) * t;
    // Rounding may step just past an end; keep the result inside the bounds.
    float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(r, lo, hi);
}
