#pragma once

#include <cstdint>

namespace greenlight {

// A uniform float in [min, max]; one engine-wide generator, seedable so that headless
// runs are reproducible.
float randomRange(float min, float max);
int randomRange(int minInclusive, int maxExclusive);
void seedRandom(std::uint64_t seed);

}  // namespace greenlight
