#pragma once

// Rasterised glyphs of every face and pixel size in use, packed into one texture that
// the draw list's text quads share. Glyphs are added as text asks for them; the
// texture is rebuilt once per draw when something was added. Main thread only.

#include <cstdint>
#include <unordered_map>

#include "engine/core/math.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/font.hpp"

namespace greenlight::ui {

class GlyphAtlas {
public:
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas; 0 × 0 for blank glyphs
        Vec2 offset;                              // top-left corner relative to the pen, pixels
    };

    static GlyphAtlas& shared();

    // The glyph, rasterised now if it is new. Null when the atlas is full; the caller
    // then calls reset() and asks again for everything it draws.
    const Entry* require(FontStyle style, int glyph, int pixelSize);
    void reset();  // forgets every glyph (the texture goes with the next one made)

    // The texture with every glyph required so far; stays alive until the next call
    // that rebuilds it.
    const Texture* texture();

    // Texture coordinates of an entry's corners, (0, 0) being the image's bottom-left.
    Vec2 uvTopLeft(const Entry& e) const;
    Vec2 uvBottomRight(const Entry& e) const;

private:
    GlyphAtlas();
    bool place(int width, int height, int& x, int& y);

    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;
    static constexpr int kPadding = 1;  // keeps linear filtering from bleeding between glyphs

    PixelImage pixels_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    int shelfX_ = kPadding, shelfY_ = kPadding, shelfHeight_ = 0;
    bool dirty_ = true;
    TextureHandle texture_, previous_;
};

}  // namespace greenlight::ui
