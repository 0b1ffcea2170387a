// The halving that makes each texture's mipmap chain: sizes, the rounded means of the
// blocks, and the odd edges folded in rather than dropped.

#include "engine/render/pixel_image.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace greenlight {
namespace {

// One channel's values, rows top to bottom; the other three channels hold 255 − v,
// v / 2 and a constant 200, so that a mixed-up channel shows.
PixelImage image(int width, int height, const std::vector<int>& values) {
    PixelImage out(width, height);
    // Each value fills four consecutive bytes, so pixel i starts at i * 4. The value 100 becomes
    // 100, 155, 50, 200.
    for (std::size_t i = 0; i < values.size(); ++i) {
        out.pixels[i * 4] = static_cast<std::uint8_t>(values[i]);
        out.pixels[i * 4 + 1] = static_cast<std::uint8_t>(255 - values[i]);
        out.pixels[i * 4 + 2] = static_cast<std::uint8_t>(values[i] / 2);
        out.pixels[i * 4 + 3] = 200;
    }
    return out;
}

TEST(HalvedImage, EachPixelIsTheRoundedMeanOfTheBlockItCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<int> values;
        int halfWidth, halfHeight;
        std::vector<int> expected;
    };
    // The inputs are chosen so that a wrong block shows. In the 3x2 case the mean over all six
    // pixels is 180 / 6 = 30, while dropping the last column would give 0. In the single row, 30
    // and 41 average 35.5 and round up to 36. In the 5x5 case each side splits into 2 + 3, so the
    // four blocks are 2x2, 3x2, 2x3 and 3x3, each of one value.
    const std::vector<Case> cases{
        {"2x2 to one", 2, 2, {0, 10, 20, 31}, 1, 1, {15}},  // 61 / 4 = 15.25
        {"rounds half up", 2, 2, {0, 0, 1, 1}, 1, 1, {1}},
        {"4x2 keeps left apart from right", 4, 2, {0, 0, 100, 100, 0, 0, 100, 100}, 2, 1, {0, 100}},
        {"odd width folds the last column in", 3, 2, {0, 0, 90, 0, 0, 90}, 1, 1, {30}},
        {"a single row halves along it only", 4, 1, {10, 20, 30, 41}, 2, 1, {15, 36}},
        {"a single column", 1, 2, {7, 9}, 1, 1, {8}},
        {"5x5 to 2x2, the last block 3x3",
         5,
         5,
         {0, 0, 9, 9, 9,  //
          0, 0, 9, 9, 9,  //
          4, 4, 1, 1, 1,  //
          4, 4, 1, 1, 1,  //
          4, 4, 1, 1, 1},
         2,
         2,
         {0, 9, 4, 1}},
        {"one pixel stays one pixel", 1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelImage half = halvedImage(image(c.width, c.height, c.values));
        ASSERT_EQ(half.width, c.halfWidth);
        ASSERT_EQ(half.height, c.halfHeight);
        // Must hold before the loop below, which indexes half.pixels by the expected count.
        ASSERT_EQ(half.pixels.size(), c.expected.size() * 4);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(half.pixels[i * 4], c.expected[i]) << "pixel " << i;
            // The fourth channel is 200 everywhere, so any mean of it is 200 whatever the block's
            // size; a sum divided by the wrong count would show here.
            EXPECT_EQ(half.pixels[i * 4 + 3], 200) << "pixel " << i;
        }
    }
}

TEST(HalvedImage, ChannelsAreAveragedEachOnItsOwn) {
    // Four different values give each channel its own mean, so swapped channels cannot pass.
    const PixelImage half = halvedImage(image(2, 2, {0, 100, 200, 40}));
    ASSERT_EQ(half.pixels.size(), 4u);
    EXPECT_EQ(half.pixels[0], 85);   // 340 / 4
    EXPECT_EQ(half.pixels[1], 170);  // (255 + 155 + 55 + 215) / 4
    EXPECT_EQ(half.pixels[2], 43);   // (0 + 50 + 100 + 20) / 4 = 42.5
    EXPECT_EQ(half.pixels[3], 200);
}

// A side of one pixel stays one, but a side of zero must stay zero rather than be raised to that
// minimum.
TEST(HalvedImage, AnEmptyImageHalvesToNothing) {
    EXPECT_TRUE(halvedImage(PixelImage{}).pixels.empty());
    EXPECT_EQ(halvedImage(PixelImage{}).width, 0);
}

}  // namespace
}  // namespace greenlight
