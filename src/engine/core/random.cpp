#include "engine/core/random.hpp"

#include <random>

namespace greenlight {

namespace {

// Main thread only. The mappings below are our own rather than the standard
// distributions, whose results differ between standard libraries: a seeded run must
// replay the same on every build.
std::mt19937_64& generator() {
    static std::mt19937_64 g{0x9e3779b97f4a7c15ull};
    return g;
}

}  // namespace

void seedRandom(std::uint64_t seed) { generator().seed(seed); }

float randomRange(float min, float max) {
    // 2^24 + 1 equally likely steps from 0 to 1, both ends included.
    constexpr std::uint64_t kSteps = (1ull << 24) + 1;
    std::uint64_t k = generator()() % kSteps;
    float u = static_cast<float>(k) / static_cast<float>(1u << 24);
    return min + (max - min) * u;
}

int randomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejects the top partial block so that every value is equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = generator()();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

}  // namespace greenlight
