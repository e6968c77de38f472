// Random: the game's one shared random source (main thread only).
// Integers are drawn from [min, max) with max excluded; floats from [min, max] with both
// ends included. Use RandomSource for a fresh independent generator.
#pragma once

#include <cstdint>

#include "platform/services/RandomSource.h"

class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static RandomSource& Source();
};
