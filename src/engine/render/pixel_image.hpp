#pragma once

// 8-bit RGBA pixels in memory: the source of every texture and the form a screenshot
// takes. Rows run top to bottom, as in image files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace greenlight {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4 bytes

    PixelImage() = default;
    // Filled with `fill`.
    PixelImage(int width, int height, Color fill = {0, 0, 0, 0});

    // Channels in [0, 1]. x and y must lie inside the image.
    Color pixel(int x, int y) const;
    // Channels are clamped to [0, 1] and rounded to the nearest step.
    void setPixel(int x, int y, Color c);
};

// The next smaller level of a mipmap chain: half the size in each direction (never
// below 1), each pixel the rounded mean of the 2×2 block it covers; an odd last row or
// column is folded into the block before it. Empty for an empty image.
PixelImage halvedImage(const PixelImage& image);

// Writes `image` as a PNG. Returns an empty string on success, otherwise a message
// naming the file and what went wrong; an existing file is replaced only on success.
std::string writePng(const PixelImage& image, const std::filesystem::path& path);

}  // namespace greenlight
