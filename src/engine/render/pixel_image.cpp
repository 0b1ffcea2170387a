/*
 * Stores colours as 8-bit RGBA, shrinks images and encodes them as PNG. Colours pass through one
 * float-to-byte conversion on the way in, while halving works on the bytes directly, so it never
 * goes through floats. A pixel's four bytes start at (y * width + x) * 4, and the code here relies
 * on the byte vector matching width and height.
 */
#include "engine/render/pixel_image.hpp"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/file_output.hpp"

namespace greenlight {

namespace {

std::uint8_t toByte(float v) {
    // The clamp comes before the cast because an unclamped 1.2 would give 306, which wraps to 50
    // in a byte. 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

PixelImage::PixelImage(int w, int h, Color fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<std::size_t>(width) * height * 4) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = toByte(fill.r);
        pixels[i + 1] = toByte(fill.g);
        pixels[i + 2] = toByte(fill.b);
        pixels[i + 3] = toByte(fill.a);
    }
}

Color PixelImage::pixel(int x, int y) const {
    // Neither x nor y is checked here. The cast comes first so that the product is computed in
    // size_t rather than int.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void PixelImage::setPixel(int x, int y, Color c) {
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

PixelImage halvedImage(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const int w = std::max(image.width / 2, 1), h = std::max(image.height / 2, 1);
    PixelImage out(w, h);
    // The source columns and rows block i covers: two, or three where an odd edge is
    // folded in, or one where that side is a single pixel already.
    auto span = [](int i, int halfSize, int size) {
        const int first = std::min(2 * i, size - 1);
        // The last block runs to the edge: a width of 5 gives two blocks, columns 0 to 1 and 2 to
        // 4.
        const int last = i == halfSize - 1 ? size - 1 : first + 1;
        return std::pair{first, last};
    };
    for (int y = 0; y < h; ++y) {
        const auto [y0, y1] = span(y, h, image.height);
        for (int x = 0; x < w; ++x) {
            const auto [x0, x1] = span(x, w, image.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx) {
                    const std::uint8_t* p =
                        &image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
            std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // Adding half the count rounds the integer division to nearest: a sum of 10 over 4
            // pixels gives 12 / 4 = 3.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

std::string writePng(const PixelImage& image, const std::filesystem::path& path) {
    // The encoder gets a bare pointer and trusts the dimensions, so a short vector would be read
    // past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return path.string() + ": the image to write has no pixels or the wrong number of them";
    }
    // The PNG is built in memory first, so a failed encoding returns before the file is touched.
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
        return path.string() + ": the image could not be encoded as PNG";
    if (std::string error = writeWholeFile(path, png); !error.empty()) return "cannot write the PNG " + error;
    return {};
}

}  // namespace greenlight
