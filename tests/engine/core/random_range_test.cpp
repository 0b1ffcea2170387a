/*
 * Checks that a seed fixes the sequence of draws, and that float and int ranges are even and keep
 * their bounds. The tests share one global generator, so each seeds it first to be repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"

namespace greenlight {
namespace {

TEST(RandomRangeTest, SeedingReplaysTheSameSequence) {
    seedRandom(42);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(randomRange(-5.0f, 5.0f));
    // Drawn after the 50 floats, so the replay must also agree across a change of type.
    int firstInt = randomRange(0, 1000);
    seedRandom(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(randomRange(-5.0f, 5.0f), first[i]);
    EXPECT_EQ(randomRange(0, 1000), firstInt);
    seedRandom(43);
    // Another seed may repeat a value by chance, so a few matches are tolerated.
    int same = 0;
    for (int i = 0; i < 50; ++i) same += randomRange(-5.0f, 5.0f) == first[i];
    EXPECT_LT(same, 5);
}

TEST(RandomRangeTest, FloatsSpreadEvenlyOverTheClosedRange) {
    seedRandom(1);
    constexpr int kDraws = 100000;
    int buckets[10] = {};
    for (int i = 0; i < kDraws; ++i) {
        float v = randomRange(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        // The range is 2 wide, so times 5 gives 0 to 10; a draw of exactly 4.0 gives 10 and is
        // clamped into bucket 9.
        ++buckets[std::min(9, static_cast<int>((v - 2.0f) * 5))];
    }
    for (int b : buckets) EXPECT_NEAR(b, kDraws / 10, kDraws / 100);  // within 10 % of even
    EXPECT_EQ(randomRange(3.0f, 3.0f), 3.0f);
}

TEST(RandomRangeTest, IntsCoverEveryValueAndNeverTheUpperBound) {
    seedRandom(2);
    int counts[5] = {};
    for (int i = 0; i < 50000; ++i) {
        int v = randomRange(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 to the indices 0..4.
        ++counts[v + 2];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(randomRange(7, 7), 7);  // an empty range gives its lower bound
    EXPECT_EQ(randomRange(7, 2), 7);
}

}  // namespace
}  // namespace greenlight
