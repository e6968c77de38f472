// RandomSource: an independent, seedable generator. Draws use our own arithmetic over
// std::mt19937_64 (whose output the standard fixes), so a seed gives the same game on every
// standard library.
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
public:
    RandomSource();  // seeded from the clock and a process-wide counter
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // An int in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends included (either order of the bounds).
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float value();
    std::uint64_t NextU64() { return engine_(); }

    // A fresh seed from the clock, different on every call.
    static std::uint64_t ClockSeed();

private:
    std::mt19937_64 engine_;
};
