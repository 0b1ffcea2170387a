#include "engine/ui/glyph_atlas.hpp"

#include <algorithm>

namespace greenlight::ui {
namespace {

// Glyph in the low 32 bits, size from bit 32, style in bit 56. Sizes must stay below 2^24, or they
// would run into the style bit.
std::uint64_t keyOf(FontStyle style, int glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(style == FontStyle::Bold) << 56) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 32) |
           static_cast<std::uint32_t>(glyph);
}

constexpr int kFirstHeight = 256;

}  // namespace

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : pixels_(kWidth, kFirstHeight) {}

void GlyphAtlas::reset() {
    entries_.clear();
    pixels_ = PixelImage(kWidth, kFirstHeight);
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
    dirty_ = true;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    if (width + 2 * kPadding > kWidth) return false;
    if (shelfX_ + width + kPadding > kWidth) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    // Doubles until the glyph fits: from 256 rows, a bottom edge at 300 with padding takes one
    // step, to 512.
    while (shelfY_ + height + kPadding > pixels_.height) {
        if (pixels_.height * 2 > kMaxHeight) return false;
        // Rows run top to bottom, so a taller image keeps every placed glyph where it was.
        pixels_.pixels.resize(pixels_.pixels.size() * 2, 0);
        pixels_.height *= 2;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    // The tallest glyph sets the shelf's height, so the next shelf starts below all of this one.
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::require(FontStyle style, int glyph, int pixelSize) {
    const std::uint64_t key = keyOf(style, glyph, pixelSize);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    const Font* font = Font::get(style);
    if (!font) return nullptr;
    Font::Bitmap bitmap = font->rasterize(glyph, static_cast<float>(pixelSize));
    Entry e;
    e.offset = {static_cast<float>(bitmap.offsetX), static_cast<float>(bitmap.offsetY)};
    if (bitmap.width > 0) {
        if (!place(bitmap.width, bitmap.height, e.x, e.y)) return nullptr;
        e.width = bitmap.width;
        e.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                std::uint8_t coverage = bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + col)];
                std::size_t at =
                    (static_cast<std::size_t>(e.y + row) * kWidth + static_cast<std::size_t>(e.x + col)) * 4;
                // White with the coverage as alpha: the text colour tints it.
                pixels_.pixels[at] = pixels_.pixels[at + 1] = pixels_.pixels[at + 2] = 255;
                pixels_.pixels[at + 3] = coverage;
            }
        }
        dirty_ = true;
    }
    return &entries_.emplace(key, e).first->second;
}

const Texture* GlyphAtlas::texture() {
    if (dirty_ || !texture_) {
        previous_ = std::move(texture_);
        // Made from the atlas as it is now, so that the renderer can drop the copy once it
        // is uploaded. Made again, it holds every glyph the old one had, where it had them,
        // unless the atlas was reset since: then the texture in use is a newer one.
        texture_ = Texture::create([this] { return pixels_; },
                                   TextureSampling{TextureWrap::Clamp, TextureFilter::Linear, false});
        dirty_ = false;
    }
    return texture_.get();
}

Vec2 GlyphAtlas::uvTopLeft(const Entry& e) const {
    // Rows count down from the top but v counts up from the bottom: y 64 in an image of 256 rows
    // gives v 0.75.
    return {static_cast<float>(e.x) / static_cast<float>(pixels_.width),
            1.0f - static_cast<float>(e.y) / static_cast<float>(pixels_.height)};
}

Vec2 GlyphAtlas::uvBottomRight(const Entry& e) const {
    return {static_cast<float>(e.x + e.width) / static_cast<float>(pixels_.width),
            1.0f - static_cast<float>(e.y + e.height) / static_cast<float>(pixels_.height)};
}

}  // namespace greenlight::ui
