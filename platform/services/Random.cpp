/*
 * Keeps one generator, built on first use with a clock seed, so draws vary between runs until
 * InitState sets a seed.
 */
#include "platform/services/Random.h"

RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

void Random::InitState(std::uint64_t seed) { Source().Seed(seed); }
int Random::Range(int min, int max) { return Source().Range(min, max); }
float Random::Range(float min, float max) { return Source().Range(min, max); }
float Random::value() { return Source().value(); }
