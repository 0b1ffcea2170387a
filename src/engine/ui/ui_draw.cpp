/*
 * Turns laid-out widgets into screen quads appended to a draw list. Drawing a tree takes two
 * passes: the first asks the shared glyph atlas for each glyph needed, the second emits each
 * node's image and then its text. The order matters because text quads carry coordinates into the
 * atlas, so its contents must be settled before the first of them is built. The focus ring and the
 * overlay text are separate entry points, and the overlay shares the same atlas.
 */
#include "engine/ui/ui_draw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/screen_draw_list.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_tree.hpp"

namespace greenlight::ui {
namespace {

bool drawsImage(const UiNode& n) {
    return n.visible && n.image && n.image->enabled() && n.image->drawnColor().a > 0;
}
// Both passes of `drawTree` use this test, so the glyphs requested are those of the labels drawn.
bool drawsText(const UiNode& n) {
    return n.visible && n.text && n.text->enabled() && !n.text->text.empty() && n.text->color.a > 0;
}

void drawImage(const UiNode& n, ScreenDrawList& out) {
    const Image& image = *n.image;
    FillPieces pieces = fillPieces(image.fill());
    const Texture* texture = image.texture.empty() ? nullptr : namedTexture(image.texture.name);
    for (int i = 0; i < pieces.count; ++i) {
        ScreenQuad q;
        q.color = image.drawnColor();
        q.texture = texture;
        for (int k = 0; k < 4; ++k) {
            // A piece's corners are fractions of the rectangle: with min (100, 50) and size (200,
            // 40), unit (0.5, 0) lands at (200, 50) before the node's transform.
            Vec2 unit = pieces.pieces[i][k];
            q.corners[k] =
                n.toScreen.apply(n.rect.min + Vec2{unit.x * n.rect.size.x, unit.y * n.rect.size.y});
            // The same fractions pick the texels, so a partial fill cuts the image off instead of
            // squeezing it. V is flipped: unit y 0, the top edge, samples v = 1.
            q.uvs[k] = {unit.x, 1.0f - unit.y};
        }
        out.add(q);
    }
}

// Whole pixels keep glyphs sharp; a turned or scaled label is left where it falls.
bool upright(const ScreenAffine& m) { return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0; }

// Asks the atlas for every glyph the visible labels show; false when it ran full.
bool requireGlyphs(const UiTree& tree, GlyphAtlas& atlas) {
    for (const UiNode& n : tree.nodes()) {
        if (!drawsText(n)) continue;
        const Text& text = *n.text;
        // `drawText` repeats this call with the same arguments and gets the block the label has
        // kept.
        const TextBlock& block = text.layout(n.rect.size, n.canvasScale);
        const int size = text.pixelSize(n.canvasScale);
        for (const PlacedGlyph& g : block.glyphs)
            if (!atlas.require(text.fontStyle, g.glyph, size)) return false;
    }
    return true;
}

void drawText(const UiNode& n, GlyphAtlas& atlas, const Texture* texture, ScreenDrawList& out) {
    const Text& text = *n.text;
    const TextBlock& block = text.layout(n.rect.size, n.canvasScale);
    const int size = text.pixelSize(n.canvasScale);
    const bool snap = upright(n.toScreen);
    for (const PlacedGlyph& g : block.glyphs) {
        const GlyphAtlas::Entry* e = atlas.require(text.fontStyle, g.glyph, size);
        // A null entry means the atlas had no room, and a zero width means there is nothing to
        // show; either way only this glyph is skipped.
        if (!e || e->width == 0) continue;
        Vec2 topLeft = n.rect.min + g.pen + e->offset;
        // Rounding has to happen in screen space, so the translation is added first and taken off
        // again because `apply` adds it back. With x = 10.3 and tx = 5.5, 15.8 rounds to 16 and
        // 10.5 is kept, which lands on pixel 16.
        if (snap)
            topLeft = {std::round(topLeft.x + n.toScreen.tx) - n.toScreen.tx,
                       std::round(topLeft.y + n.toScreen.ty) - n.toScreen.ty};
        Vec2 far = topLeft + Vec2{static_cast<float>(e->width), static_cast<float>(e->height)};
        Vec2 uv0 = atlas.uvTopLeft(*e), uv1 = atlas.uvBottomRight(*e);
        ScreenQuad q;
        q.corners = {n.toScreen.apply(topLeft), n.toScreen.apply({far.x, topLeft.y}), n.toScreen.apply(far),
                     n.toScreen.apply({topLeft.x, far.y})};
        q.uvs = {uv0, Vec2{uv1.x, uv0.y}, uv1, Vec2{uv0.x, uv1.y}};
        q.color = text.color;
        q.texture = texture;
        out.add(q);
    }
}

}  // namespace

void drawTree(const UiTree& tree, ScreenDrawList& out) {
    GlyphAtlas& atlas = GlyphAtlas::shared();
    if (!requireGlyphs(tree, atlas)) {
        // Full of glyphs from earlier screens: start over with this frame's alone.
        atlas.reset();
        // The result is ignored: if this frame's glyphs alone overfill the atlas, `drawText`
        // leaves out those that have no entry.
        requireGlyphs(tree, atlas);
    }
    const Texture* glyphs = nullptr;
    for (const UiNode& n : tree.nodes()) {
        if (drawsImage(n)) drawImage(n, out);
        if (drawsText(n)) {
            // Fetched at the first visible label, after the glyph pass, so a tree without text
            // never asks for it.
            if (!glyphs) glyphs = atlas.texture();
            drawText(n, atlas, glyphs, out);
        }
    }
}

void drawFocusRing(const UiNode& node, ScreenDrawList& out) {
    constexpr Color kRing{1.0f, 0.85f, 0.2f, 1};
    const float margin = 4 * node.canvasScale, width = 4 * node.canvasScale;
    // The ring follows the upright box around the four corners, so a turned widget gets a straight
    // frame that encloses it.
    Vec2 lo = node.screenCorners()[0], hi = lo;
    for (Vec2 c : node.screenCorners()) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // The box grows by gap plus thickness on each side. At scale 1 a 100 × 40 widget gets a 116 ×
    // 56 frame, 4 pixels thick with a 4 pixel gap.
    lo = lo - Vec2{margin + width, margin + width};
    hi = hi + Vec2{margin + width, margin + width};
    const Vec2 size = hi - lo;
    out.add(ScreenQuad::rect(lo, {size.x, width}, kRing));
    out.add(ScreenQuad::rect({lo.x, hi.y - width}, {size.x, width}, kRing));
    // The side bars stop short of the top and bottom ones, so the corners are not covered twice.
    out.add(ScreenQuad::rect({lo.x, lo.y + width}, {width, size.y - 2 * width}, kRing));
    out.add(ScreenQuad::rect({hi.x - width, lo.y + width}, {width, size.y - 2 * width}, kRing));
}

void drawOverlayText(const std::string& text, Vec2 topLeft, float pixelSize, ScreenDrawList& out) {
    constexpr float kMargin = 6;
    static TextBlock block;  // kept, so that the overlay allocates nothing once warm
    TextStyle style;
    // Rounded before layout so that the glyphs are placed and rasterised at the same whole size;
    // the cast to int below then loses nothing.
    style.pixelSize = std::round(pixelSize);
    layoutText(text, style, {1e6f, 1e6f}, block);
    // Added before the glyphs so that they draw over it. A 200 × 30 block gets a 212 × 42 panel.
    out.add(ScreenQuad::rect(topLeft, block.size + Vec2{2 * kMargin, 2 * kMargin}, {0, 0, 0, 0.6f}));

    GlyphAtlas& atlas = GlyphAtlas::shared();
    const int size = static_cast<int>(style.pixelSize);
    // Unlike `drawTree`, a full atlas is not reset here, since text quads already queued may still
    // point into it.
    for (const PlacedGlyph& g : block.glyphs) atlas.require(style.fontStyle, g.glyph, size);
    const Texture* glyphs = atlas.texture();  // asked for once every glyph is in
    const Vec2 origin{std::round(topLeft.x + kMargin), std::round(topLeft.y + kMargin)};
    for (const PlacedGlyph& g : block.glyphs) {
        const GlyphAtlas::Entry* e = atlas.require(style.fontStyle, g.glyph, size);
        if (!e || e->width == 0) continue;
        const Vec2 uv0 = atlas.uvTopLeft(*e), uv1 = atlas.uvBottomRight(*e);
        ScreenQuad q = ScreenQuad::rect(origin + block.offset + g.pen + e->offset,
                                        {float(e->width), float(e->height)}, {1, 1, 1, 1}, glyphs);
        q.uvs = {uv0, Vec2{uv1.x, uv0.y}, uv1, Vec2{uv0.x, uv1.y}};
        out.add(q);
    }
}

}  // namespace greenlight::ui
