/*
 * Generates each procedural texture at a small size and checks the properties a scene relies on,
 * not exact images. Noisy textures share one parameterised test for repeatability, variation and a
 * seamless wrap; the patterned ones are sampled at pixels worked out from their layout. Most
 * checks reduce colours to luminance() and compare averages or well-separated thresholds, which
 * leaves room for grain. Pixel rows count from the top, so texture coordinates measured from the
 * bottom have to be flipped before sampling.
 */
#include "engine/render/procedural_textures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace greenlight {
namespace {

// The weights add up to 1, so white gives 1 and black 0, and the thresholds below read as
// fractions of white. Alpha is ignored.
float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

struct Statistics {
    float mean = 0, deviation = 0;
};

// Gathers the sum and the sum of squares in one pass, then takes the deviation as the root of the
// mean square minus the squared mean. Needs at least one pixel, since both are divided by n.
Statistics luminanceStatistics(const PixelImage& image) {
    double sum = 0, squares = 0;
    const int n = image.width * image.height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float l = luminance(image.pixel(x, y));
            sum += l;
            squares += l * l;
        }
    }
    const double mean = sum / n;
    // On a nearly flat image rounding can push the variance slightly below zero; clamping it keeps
    // the square root from giving NaN.
    return {static_cast<float>(mean),
            static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)))};
}

// Mean luminance step between neighbouring columns, and across the wrap from the last
// column to the first: a seamless texture shows no bigger step at the wrap.
float meanStep(const PixelImage& image, int x0, int x1) {
    // Sums absolute differences row by row, so a step up in one row does not cancel a step down in
    // another.
    float sum = 0;
    for (int y = 0; y < image.height; ++y)
        sum += std::fabs(luminance(image.pixel(x0, y)) - luminance(image.pixel(x1, y)));
    return sum / static_cast<float>(image.height);
}

// One row of the parameterised test: the name becomes the test's suffix, and make() fixes the size
// and leaves only the seed open.
struct NoisyTexture {
    std::string name;
    std::function<PixelImage(std::uint32_t seed)> make;
};

class NoisyTextures : public ::testing::TestWithParam<NoisyTexture> {};

TEST_P(NoisyTextures, AreRepeatableVariedAndTileSeamlessly) {
    // The same seed twice and a neighbouring seed once: the first pair must match byte for byte,
    // the other must differ.
    const PixelImage a = GetParam().make(3), again = GetParam().make(3), other = GetParam().make(4);
    ASSERT_EQ(a.width, 128);
    ASSERT_EQ(a.pixels.size(), 128u * 128u * 4u);
    EXPECT_EQ(a.pixels, again.pixels);
    EXPECT_NE(a.pixels, other.pixels);
    // Rules out a nearly flat image, which could still differ between seeds in a few pixels.
    EXPECT_GT(luminanceStatistics(a).deviation, 0.01f);

    float inside = 0;
    // Stops at the pair 126 and 127, giving 127 interior steps; the pair 127 and 0 is the wrap and
    // is measured on its own below.
    for (int x = 0; x + 1 < a.width; ++x) inside += meanStep(a, x, x + 1);
    inside /= static_cast<float>(a.width - 1);
    // The limit is relative to the texture's own grain: an average inner step of 0.02 allows 0.032
    // at the wrap.
    EXPECT_LT(meanStep(a, a.width - 1, 0), inside * 1.6f) << "visible seam where the texture repeats";
}

INSTANTIATE_TEST_SUITE_P(
    Textures, NoisyTextures,
    ::testing::Values(NoisyTexture{"asphalt", [](std::uint32_t s) { return procedural::asphalt(128, s); }},
                      NoisyTexture{"grass", [](std::uint32_t s) { return procedural::grass(128, s); }},
                      NoisyTexture{"speckle", [](std::uint32_t s) { return procedural::speckle(128, s); }}),
    [](const auto& info) { return info.param.name; });

TEST(ProceduralTextures, AsphaltIsDarkGreyAndGrassIsGreen) {
    const Statistics asphalt = luminanceStatistics(procedural::asphalt(64, 1));
    EXPECT_GT(asphalt.mean, 0.1f);
    EXPECT_LT(asphalt.mean, 0.4f);
    const PixelImage grass = procedural::grass(64, 1);
    const Color c = grass.pixel(10, 20);
    EXPECT_GT(c.g, c.r);
    EXPECT_GT(c.g, c.b);
}

TEST(LaneMarkings, PaintEdgeLinesAndADashedCentreLine) {
    procedural::LaneMarkingStyle style;
    const int size = 256;
    const PixelImage road = procedural::laneMarkings(style, size, 1);
    // Mean colour of the column at u over the rows with v in [v0, v1); v = 0 is the
    // bottom row. Averaging steps over the asphalt's grain and stone chips.
    auto column = [&](float u, float v0, float v1) {
        Color sum{0, 0, 0, 0};
        const int x = static_cast<int>(u * size);
        // Truncates to whole rows: v from 0.02 to 0.48 at 256 pixels is 117 rows. A range shorter
        // than one row would return black, as the loop would not run.
        const int rows = static_cast<int>((v1 - v0) * size);
        for (int k = 0; k < rows; ++k) {
            // v grows upward while pixel rows grow downward. For v0 = 0.02 the first row read is
            // 255 - 5 = 250, and k moves up from there.
            const Color c = road.pixel(x, size - 1 - static_cast<int>(v0 * size) - k);
            sum = {sum.r + c.r / rows, sum.g + c.g / rows, sum.b + c.b / rows, 1};
        }
        return sum;
    };
    // The column at u = 0.3 lies between the left edge line and the centre line, so it serves as
    // the bare-road reference for the checks that follow.
    const float asphalt = luminance(column(0.3f, 0, 1));
    EXPECT_GT(luminance(column(style.edgeInset, 0, 1)), asphalt + 0.5f);
    EXPECT_GT(luminance(column(1 - style.edgeInset, 0, 1)), asphalt + 0.5f);
    // The dash covers the first half of each repeat, counted from v = 0.
    const Color dash = column(0.5f, 0.02f, 0.48f);
    // The range 0.02 to 0.48 stays just inside the dash, and 0.52 to 0.98 just inside the gap, so
    // blurred or slightly shifted ends do not enter either mean.
    EXPECT_GT(luminance(dash), asphalt + 0.4f);
    EXPECT_GT(dash.r, dash.b + 0.3f) << "the centre line is yellow";
    EXPECT_NEAR(luminance(column(0.5f, 0.52f, 0.98f)), asphalt, 0.05f)
        << "the gap between dashes is bare asphalt";
}

TEST(Checker, AlternatesCellsStartingWithTheFirstColour) {
    const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    const PixelImage flag = procedural::checker(64, 4, white, black);
    for (int cy = 0; cy < 4; ++cy) {
        for (int cx = 0; cx < 4; ++cx) {
            // Cells are 64 / 4 = 16 pixels wide; adding 8 samples the middle of each, away from
            // its borders.
            const Color c = flag.pixel(cx * 16 + 8, cy * 16 + 8);
            EXPECT_EQ(c, (cx + cy) % 2 == 0 ? white : black) << cx << "," << cy;
        }
    }
}

TEST(SignalGlow, IsBrightInTheMiddleTintedTowardTheRimAndClearOutside) {
    const Color red{1, 0.1f, 0.05f, 1};
    const PixelImage glow = procedural::signalGlow(red, 64);
    // The centre is at 32 and the radius is 32. The rim sample is 22 pixels out, about 0.69 of the
    // radius, and the corner is about 45 pixels out, beyond the circle.
    const Color centre = glow.pixel(32, 32), rim = glow.pixel(32 + 22, 32), corner = glow.pixel(0, 0);
    EXPECT_GT(luminance(centre), luminance(rim));
    EXPECT_GT(rim.r, rim.g * 3) << "toward the rim the lamp shows its own colour";
    EXPECT_GT(centre.g, rim.g) << "the centre washes toward white";
    EXPECT_LT(corner.a, 0.01f);
    // The colour must be black there as well as transparent, so using the image as an emission map
    // adds no light outside the lamp.
    EXPECT_LT(luminance(corner), 0.01f);
    // Round: the same at the same distance in every direction.
    EXPECT_NEAR(luminance(glow.pixel(32 + 15, 32)), luminance(glow.pixel(32, 32 + 15)), 0.02f);
}

TEST(SoftBlob, FadesFromOpaqueCentreToClearEdge) {
    const PixelImage blob = procedural::softBlob(64);
    EXPECT_GT(blob.pixel(32, 32).a, 0.95f);
    EXPECT_LT(blob.pixel(32, 1).a, 0.05f);
    // Starts above any possible alpha, so the first comparison passes and later ones check that
    // alpha never rises outward.
    float previous = 2;
    for (int x = 32; x < 64; x += 4) {
        const float a = blob.pixel(x, 32).a;
        EXPECT_LE(a, previous);
        previous = a;
    }
    // Only alpha fades; the colour stays white away from the centre, which lets a tint show
    // unchanged.
    EXPECT_EQ(blob.pixel(40, 40).r, 1);
}

TEST(Speckle, IsANeutralLightGreyToTint) {
    const Statistics stats = luminanceStatistics(procedural::speckle(64, 2));
    EXPECT_GT(stats.mean, 0.7f);
    // Equal channels mean that multiplying by a material colour changes brightness but not hue.
    const Color c = procedural::speckle(64, 2).pixel(20, 30);
    EXPECT_FLOAT_EQ(c.r, c.g);
    EXPECT_FLOAT_EQ(c.g, c.b);
}

TEST(Planks, AreBoardsWithDarkSeamsBetweenThem) {
    const int size = 256;
    const PixelImage deck = procedural::planks(size, 1);
    // Eight boards across: the seam at each board's edge is much darker than its middle.
    for (int board = 1; board < 8; ++board) {
        // Each board is 256 / 8 = 32 pixels wide, so seams fall at 32, 64 and on to 224, and size
        // / 16 = 16 pixels further is the middle of the next board.
        const int seam = board * size / 8;
        float seamSum = 0, middleSum = 0;
        // Every eighth row gives 32 samples per column, enough to average out the wood grain; both
        // sums have the same count, so they compare directly.
        for (int y = 0; y < size; y += 8) {
            seamSum += luminance(deck.pixel(seam, y));
            middleSum += luminance(deck.pixel(seam + size / 16, y));
        }
        EXPECT_LT(seamSum, middleSum * 0.6f) << "board " << board;
    }
    const Color wood = deck.pixel(size / 16, size / 3);
    EXPECT_GT(wood.r, wood.b) << "brown wood";
}

TEST(Facade, IsAPaleWallAroundADarkWindowAndItsNightMapLightsSomeWindows) {
    const PixelImage day = procedural::facade(128, 1);
    EXPECT_GT(luminance(day.pixel(4, 64)), 0.7f) << "wall beside the window";
    EXPECT_LT(luminance(day.pixel(64, 64)), 0.45f) << "glass in the middle";

    // Four by four windows; at night some are lit (warm or cool) and some are dark, and
    // the wall never glows.
    const PixelImage night = procedural::facadeLit(256, 4, 1);
    int lit = 0, dark = 0;
    for (int cy = 0; cy < 4; ++cy) {
        for (int cx = 0; cx < 4; ++cx) {
            // A cell is 256 / 4 = 64 pixels wide. The offset (32, 28) lands on its window, and (2,
            // 2) below lands on the wall in its corner.
            const float glow = luminance(night.pixel(cx * 64 + 32, cy * 64 + 28));
            (glow > 0.4f ? lit : dark) += 1;
            EXPECT_LT(luminance(night.pixel(cx * 64 + 2, cy * 64 + 2)), 0.01f);
        }
    }
    // The seed is fixed, so these loose bounds on 16 windows give the same result on each run.
    EXPECT_GE(lit, 4);
    EXPECT_GE(dark, 2);
}

TEST(HazardStripes, AlternateYellowAndBlackAcrossTheDiagonal) {
    const PixelImage paint = procedural::hazardStripes(128, 4);
    // The samples are 16 pixels apart along one row, half of the 128 / 4 = 32 pixel repeat: the
    // colour flips at the second and returns exactly at the third.
    const Color a = paint.pixel(4, 4), b = paint.pixel(20, 4), c = paint.pixel(36, 4);
    EXPECT_GT(a.r, 0.9f);
    EXPECT_GT(a.g, 0.6f);
    EXPECT_LT(a.b, 0.2f);
    EXPECT_LT(luminance(b), 0.1f);
    EXPECT_EQ(a, c);
}

TEST(Star, IsFilledInsideItsFivePointsAndClearBetweenThem) {
    // In 128 columns, 40 and 87 mirror each other because they add up to 127, which is what the
    // symmetry check at the end uses.
    const PixelImage star = procedural::star(128);
    EXPECT_GT(star.pixel(64, 66).a, 0.99f) << "the middle";
    EXPECT_GT(star.pixel(64, 12).a, 0.9f) << "near the top point";
    EXPECT_LT(star.pixel(64, 120).a, 0.01f) << "below the middle, between the two lower points";
    EXPECT_LT(star.pixel(2, 2).a, 0.01f);
    // Mirror-symmetric about its upright axis.
    for (int y = 10; y < 120; y += 9) EXPECT_NEAR(star.pixel(40, y).a, star.pixel(87, y).a, 0.05f) << y;
}

TEST(Ring, IsABandBetweenItsRadiiShadedFromTopToBottom) {
    // 128 pixels: the inscribed circle's radius is 64; the band runs from 0.7 of it.
    const PixelImage rim = procedural::ring(0.7f, 0.4f);
    EXPECT_LT(rim.pixel(64, 64).a, 0.01f) << "open in the middle";
    // 54 of 64 pixels is about 0.84 of the radius, inside the band; 40 of 64 is 0.625, inside the
    // hole.
    EXPECT_GT(rim.pixel(64 + 54, 64).a, 0.99f) << "solid at 0.85 of the radius";
    EXPECT_LT(rim.pixel(64 + 40, 64).a, 0.01f) << "open inside 0.7";
    EXPECT_LT(rim.pixel(1, 1).a, 0.01f) << "clear outside the circle";
    // Rows count downward, so 64 - 54 is the top of the band.
    EXPECT_GT(rim.pixel(64, 64 - 54).r, rim.pixel(64, 64 + 54).r + 0.25f) << "lighter at the top";
    // An inner radius of 0 closes the hole, and leaving out the second argument gives an unshaded
    // white disc.
    const PixelImage disc = procedural::ring(0);
    EXPECT_GT(disc.pixel(64, 64).a, 0.99f);
    EXPECT_EQ(disc.pixel(64, 64).r, 1);
    EXPECT_LT(disc.pixel(1, 1).a, 0.01f);
}

}  // namespace
}  // namespace greenlight
