/*
 * Computes textures pixel by pixel from formulas and hashed noise. Each public function hands a
 * shading lambda to generate, which calls it once per pixel with the pixel's indices and its
 * centre in u, v, and stores the returned colour. Randomness comes from hashing integer
 * coordinates with a seed, so there is no generator state and the order of pixels does not matter.
 * Smooth variation comes from fractalNoise, and single-pixel grain from hashing x and y directly.
 * Row 0 is the top of the image, so shaders that think upward use 1 - v.
 */
#include "engine/render/procedural_textures.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/color_math.hpp"

namespace greenlight::procedural {

namespace {

// Mixes the three inputs with wrapping unsigned arithmetic, so the result is the same on every
// platform. Changing a constant or a shift changes every texture that uses noise.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and 1 is never reached. Dividing all 32 bits could round up to 1.
float unit(std::uint32_t h) { return static_cast<float>(h >> 8) / 16777216.0f; }

// Has zero slope at 0 and 1, so neighbouring noise cells meet without a visible crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

float smoothstep(float edge0, float edge1, float x) {
    return smooth(std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f));
}

// Value noise on a lattice of `period` × `period` cells that wraps, so the texture tiles.
// (u, v) in [0, 1).
float tiledNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    auto at = [&](int cx, int cy) {
        // The wrap makes lattice column `period` the same as column 0, which is what joins
        // opposite edges. Adding the period before the second remainder keeps negative cells in
        // range too.
        const auto wx = static_cast<std::uint32_t>(((cx % period) + period) % period);
        const auto wy = static_cast<std::uint32_t>(((cy % period) + period) % period);
        return unit(hash(wx, wy, seed));
    };
    const float top = lerp(at(x0, y0), at(x0 + 1, y0), fx);
    const float bottom = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return lerp(top, bottom, fy);
}

// Sum of octaves, each twice the frequency and half the weight; in [0, 1].
float fractalNoise(float u, float v, int basePeriod, int octaves, std::uint32_t seed) {
    // At least one octave is needed, or the final division is 0 / 0. Three octaves weigh 0.5, 0.25
    // and 0.125, and dividing by their total of 0.875 brings the sum back to the range of a single
    // octave.
    float sum = 0, weight = 0.5f, total = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += tiledNoise(u, v, period, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
        // Doubling keeps the period a whole number, so each octave still wraps at the tile's edge.
        period *= 2;
    }
    return sum / total;
}

// Leaves alpha alone, so shading a colour does not make it transparent.
Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

template <class Shade>
PixelImage generate(int size, Shade shade) {
    // Only this copy of the size is raised to 1; the shading lambdas see the caller's own value.
    size = std::max(size, 1);
    PixelImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres: a size of 4 gives 0.125, 0.375, 0.625 and 0.875, so u and
            // v stay clear of 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            image.setPixel(x, y, shade(x, y, u, v));
        }
    }
    return image;
}

Color asphaltAt(int x, int y, float u, float v, std::uint32_t seed) {
    const float blotches = fractalNoise(u, v, 4, 3, seed);
    const float grain =
        unit(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed ^ 0x5bd1e995u));
    float grey = 0.16f + 0.1f * blotches + 0.06f * (grain - 0.5f);
    // One pixel in sixty is a pale stone chip.
    if (grain > 0.983f) grey += 0.18f;
    return {grey, grey, grey * 1.04f, 1};
}

// How much of a line `halfWidth` wide centred at `centre` covers the pixel at `u`,
// with a one-pixel soft edge.
float lineCoverage(float u, float centre, float halfWidth, int size) {
    // Distances are turned into pixels, and coverage is exactly 0.5 where the line ends. With a
    // half width of 0.015 at 256 pixels the line reaches 3.84 pixels to each side of its centre.
    return std::clamp((halfWidth - std::fabs(u - centre)) * static_cast<float>(size) + 0.5f, 0.0f, 1.0f);
}

// Scaled so that the inscribed circle has radius 1; the corners of the image reach about 1.41.
float radius(float u, float v) { return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2; }

}  // namespace

PixelImage asphalt(int size, std::uint32_t seed) {
    return generate(size, [&](int x, int y, float u, float v) { return asphaltAt(x, y, u, v, seed); });
}

PixelImage laneMarkings(const LaneMarkingStyle& style, int size, std::uint32_t seed) {
    const float half = style.lineWidth * 0.5f;
    return generate(size, [&](int x, int y, float u, float v) {
        Color c = asphaltAt(x, y, u, v, seed);
        // Worn paint: the noise takes a little off the lines here and there.
        const float wear = 0.85f + 0.15f * fractalNoise(u, v, 8, 2, seed + 7);
        // Taking the larger coverage, not the sum, keeps the blend weight within 1 if the two
        // lines overlap.
        const float edge = std::max(lineCoverage(u, style.edgeInset, half, size),
                                    lineCoverage(u, 1 - style.edgeInset, half, size));
        c = lerp(c, scaled(style.edgeColor, wear), edge);
        // Image rows run top to bottom; v = 0 of the texture is the bottom row.
        const float along = 1.0f - v;
        if (along < style.dashFraction)
            c = lerp(c, scaled(style.centreColor, wear), lineCoverage(u, 0.5f, half, size));
        return c;
    });
}

PixelImage grass(int size, std::uint32_t seed) {
    return generate(size, [&](int x, int y, float u, float v) {
        const float patches = fractalNoise(u, v, 3, 4, seed);
        const float blades =
            unit(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed ^ 0x9e3779b9u));
        // Ranges from about 0.66 to 1.29, so even the green channel stays near 0.54 at most and is
        // not clipped.
        const float shade = 0.75f + 0.45f * patches + 0.18f * (blades - 0.5f);
        return Color{0.22f * shade, 0.42f * shade, 0.12f * shade, 1};
    });
}

PixelImage checker(int size, int cells, Color a, Color b) {
    cells = std::max(cells, 1);
    return generate(size, [&](int x, int y, float, float) {
        // Integer division picks the cell: at 256 pixels and 8 cells, x = 31 falls in cell 0 and x
        // = 32 in cell 1. An odd number of cells puts equal colours side by side where the image
        // repeats.
        const int cx = x * cells / std::max(size, 1), cy = y * cells / std::max(size, 1);
        return (cx + cy) % 2 == 0 ? a : b;
    });
}

PixelImage trackTread(int size, int links, std::uint32_t seed) {
    links = std::max(links, 1);
    const Color plate{0.2f, 0.2f, 0.21f, 1}, grouser{0.36f, 0.35f, 0.33f, 1}, gap{0.05f, 0.05f, 0.05f, 1};
    return generate(size, [&](int, int, float u, float v) {
        // A whole number of links makes the pattern end at v = 1 exactly where the next copy
        // begins.
        const float along = v * static_cast<float>(links);
        const float t = along - std::floor(along);  // 0..1 within one link
        Color c = plate;
        if (t > 0.32f && t < 0.5f) c = grouser;
        if (t > 0.9f) c = gap;
        // Bright steel at the worn edges, a little grime everywhere.
        const float edge = std::min(u, 1 - u);
        c = lerp(c, Color{0.55f, 0.54f, 0.5f, 1}, (1 - smoothstep(0.0f, 0.12f, edge)) * 0.6f);
        return scaled(c, 0.85f + 0.3f * fractalNoise(u, v, 8, 3, seed));
    });
}

PixelImage signalGlow(Color color, int size) {
    return generate(size, [&](int, int, float u, float v) {
        const float d = radius(u, v);
        const float core = 1 - smoothstep(0.0f, 0.45f, d);
        const float rim = 1 - smoothstep(0.8f, 1.0f, d);
        // The tint falls from full strength at the centre to 0.6 at the rim, and the centre is
        // blended 60 % toward white.
        Color c = lerp(scaled(color, 0.6f + 0.4f * (1 - d * d)), Color{1, 1, 1, 1}, core * 0.6f);
        // Colour fades along with alpha, so a use that adds the colour and ignores alpha still
        // gets black outside the circle.
        c = scaled(c, rim);
        c.a = rim;
        return c;
    });
}

PixelImage softBlob(int size) {
    return generate(size, [&](int, int, float u, float v) {
        // Without this limit the squared falloff would rise again beyond the circle, back to 1 in
        // the corners where d * d is 2.
        const float d = std::min(radius(u, v), 1.0f);
        const float falloff = (1 - d * d) * (1 - d * d);
        return Color{1, 1, 1, falloff};
    });
}

PixelImage speckle(int size, std::uint32_t seed) {
    return generate(size, [&](int x, int y, float u, float v) {
        const float blotches = fractalNoise(u, v, 4, 4, seed);
        const float grain =
            unit(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed ^ 0x51ed27u));
        // Stays between about 0.74 and 0.98, so neither the blotches nor the grain are clipped at
        // white.
        const float grey = 0.78f + 0.16f * blotches + 0.08f * (grain - 0.5f);
        return Color{grey, grey, grey, 1};
    });
}

PixelImage planks(int size, std::uint32_t seed) {
    constexpr int kBoards = 8;
    return generate(size, [&](int x, int y, float u, float v) {
        // The upper limit guards the last board's index should u * kBoards ever round up to 8.
        const int board = std::min(static_cast<int>(u * kBoards), kBoards - 1);
        const float across = u * kBoards - static_cast<float>(board);
        // Each board has its own shade and its end joint at its own place along v.
        const float shade = 0.8f + 0.2f * unit(hash(static_cast<std::uint32_t>(board), 0, seed));
        const float joint = unit(hash(static_cast<std::uint32_t>(board), 1, seed));
        // The offset per board moves each one to another part of the noise, so the grain does not
        // run on from board to board. Positions past 1 are fine because the lattice wraps.
        const float grain = fractalNoise(u * 0.2f + static_cast<float>(board) * 0.37f, v, 2, 3, seed + 3);
        // Distance to the nearer side of the board in pixels. At 256 pixels a board is 32 wide and
        // its outermost pixel centres lie 0.5 from the side, so each seam is two pixels dark, one
        // from each board.
        const float seam = std::min(across, 1 - across) * static_cast<float>(size) / kBoards;
        const float along = std::fabs(v - joint) * static_cast<float>(size);
        float g = shade * (0.82f + 0.25f * grain);
        if (seam < 1.0f || along < 1.0f) g *= 0.35f;
        (void)x;
        (void)y;
        return Color{0.55f * g, 0.4f * g, 0.27f * g, 1};
    });
}

namespace {

// Where a window sits in its tile: a rectangle in u, v with the wall around it.
struct WindowCell {
    float u0 = 0.22f, u1 = 0.78f, v0 = 0.3f, v1 = 0.82f;
    bool inside(float u, float v) const { return u > u0 && u < u1 && v > v0 && v < v1; }
    // Tests the rectangle grown by w on each side, less the glass itself.
    bool frame(float u, float v, float w) const {
        return u > u0 - w && u < u1 + w && v > v0 - w && v < v1 + w && !inside(u, v);
    }
};

}  // namespace

PixelImage facade(int size, std::uint32_t seed) {
    const WindowCell window;
    return generate(size, [&](int, int, float u, float v) {
        const float wall = 0.86f + 0.08f * fractalNoise(u, v, 4, 2, seed);
        const float up = 1 - v;  // image rows run top to bottom
        if (window.inside(u, up)) {
            // Glass: dark, a lighter reflection across its upper half.
            const float sky = up > 0.6f ? 0.12f : 0.0f;
            return Color{0.16f + sky, 0.22f + sky, 0.3f + sky * 1.3f, 1};
        }
        if (window.frame(u, up, 0.04f)) return Color{0.45f, 0.46f, 0.48f, 1};
        // A storey band under each row of windows.
        if (up < 0.08f) return Color{wall * 0.8f, wall * 0.8f, wall * 0.8f, 1};
        return Color{wall, wall, wall, 1};
    });
}

PixelImage facadeLit(int size, int cells, std::uint32_t seed) {
    const WindowCell window;
    cells = std::max(cells, 1);
    return generate(size, [&](int, int, float u, float v) {
        // The whole part selects the window and the fraction the place inside it: with 4 cells, u
        // = 0.6 gives 2.4, which is column 2 at 0.4.
        const float cu = u * static_cast<float>(cells), cv = (1 - v) * static_cast<float>(cells);
        const auto ix = static_cast<std::uint32_t>(cu), iy = static_cast<std::uint32_t>(cv);
        const float fu = cu - std::floor(cu), fv = cv - std::floor(cv);
        if (!window.inside(fu, fv)) return Color{0, 0, 0, 1};
        // Hashed from the cell and not the pixel, so a whole window gets one state. The thresholds
        // leave about 35 % dark, 50 % warm and 15 % cool.
        const float pick = unit(hash(ix, iy, seed));
        if (pick < 0.35f) return Color{0.02f, 0.02f, 0.03f, 1};  // nobody home
        // The next seed gives a brightness that is not tied to the value that chose the colour.
        const float glow = 0.7f + 0.3f * unit(hash(ix, iy, seed + 1));
        if (pick < 0.85f) return Color{1.0f * glow, 0.78f * glow, 0.45f * glow, 1};  // lamplight
        return Color{0.55f * glow, 0.75f * glow, 1.0f * glow, 1};                    // a screen's blue
    });
}

PixelImage hazardStripes(int size, int bands) {
    bands = std::max(bands, 1);
    return generate(size, [&](int, int, float u, float v) {
        // Lines of equal u + v are diagonals. Crossing the whole image in u or v adds exactly
        // `bands`, a whole number, so the stripes meet at the edges.
        const float t = (u + v) * static_cast<float>(bands);
        return t - std::floor(t) < 0.5f ? Color{0.98f, 0.78f, 0.08f, 1} : Color{0.08f, 0.08f, 0.09f, 1};
    });
}

PixelImage star(int size) {
    // Inside test against the ten edges of the star's outline, done as the distance to
    // the nearest point of the outline with a sign, for a one-pixel soft edge.
    constexpr int kPoints = 5;
    constexpr float kOuter = 0.48f, kInner = 0.2f;
    std::array<Vec2, kPoints * 2> outline{};
    for (int i = 0; i < kPoints * 2; ++i) {
        const float a = kPi * static_cast<float>(i) / kPoints;
        const float r = i % 2 == 0 ? kOuter : kInner;
        // Corners alternate between the outer and inner radius every 36 degrees, starting with the
        // tip at the top (y = 0.04). The centre sits slightly low at 0.52, as the two lower tips
        // only reach about 0.91.
        outline[static_cast<std::size_t>(i)] = {0.5f + r * std::sin(a), 0.52f - r * std::cos(a)};
    }
    return generate(size, [&](int, int, float u, float v) {
        const Vec2 p{u, v};
        bool inside = false;
        float nearest = 1;
        // j trails i by one and starts at the last corner, which closes the outline.
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const Vec2 a = outline[i], b = outline[j];
            // Each edge crossed to the right of the point flips the state, so an odd count means
            // inside. The first test also rules out horizontal edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            const Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
            // Projects the point on the edge and holds it between the two ends, so that near a tip
            // the distance is to the corner and not to the extended line.
            const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
            const Vec2 d{ap.x - ab.x * t, ap.y - ab.y * t};
            nearest = std::min(nearest, d.length());
        }
        const float edge = nearest * static_cast<float>(size);
        // Both branches give 0.5 on the outline itself, so the ramp has no jump: a quarter pixel
        // inside gives 0.75, a quarter pixel outside 0.25.
        const float alpha =
            inside ? std::clamp(edge + 0.5f, 0.0f, 1.0f) : std::clamp(0.5f - edge, 0.0f, 1.0f);
        return Color{1, 1, 1, alpha};
    });
}

PixelImage ring(float inner, float shade, int size) {
    // The radius of 1 spans half the image, so one pixel is 2 / size: 0.015625 at 128 pixels.
    const float pixel = 2.0f / static_cast<float>(std::max(size, 1));  // in radius units
    return generate(size, [&](int, int, float u, float v) {
        const float d = radius(u, v);
        const float outerEdge = 1 - smoothstep(1 - 2 * pixel, 1, d);
        // An inner radius of 0 skips the ramp, which would otherwise leave a small transparent
        // hole in the middle of a disc.
        const float innerEdge = inner > 0 ? smoothstep(inner, inner + 2 * pixel, d) : 1.0f;
        const float light = 1 - shade * v;  // v runs from the top (0) to the bottom (1)
        return Color{light, light, light, outerEdge * innerEdge};
    });
}

}  // namespace greenlight::procedural
