#pragma once

// Flat quads in screen pixels drawn over the finished 3D frame, in the order added,
// alpha-blended, without depth: the UI's images, text glyphs and panels. Origin at the
// viewport's top-left corner, y downward. Textures are held by pointer and must stay
// alive until the renderer's render() returns.

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace greenlight {

struct ScreenQuad {
    // Corners in pixels: top-left, top-right, bottom-right, bottom-left of the image,
    // so a turned image (the steering wheel) is four turned corners.
    std::array<Vec2, 4> corners{};
    // Texture coordinates at those corners; (0, 0) is the image's bottom-left, so the
    // defaults show the whole image upright.
    std::array<Vec2, 4> uvs{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    Color color{1, 1, 1, 1};           // multiplies the texture; straight alpha
    const Texture* texture = nullptr;  // null: plain colour

    // An upright rectangle, `position` its top-left corner.
    static ScreenQuad rect(Vec2 position, Vec2 size, Color color, const Texture* texture = nullptr) {
        ScreenQuad q;
        q.corners = {position, Vec2{position.x + size.x, position.y}, position + size,
                     Vec2{position.x, position.y + size.y}};
        q.color = color;
        q.texture = texture;
        return q;
    }
};

class ScreenDrawList {
public:
    void add(const ScreenQuad& quad) { quads_.push_back(quad); }
    void clear() { quads_.clear(); }
    std::span<const ScreenQuad> quads() const { return quads_; }

private:
    std::vector<ScreenQuad> quads_;
};

}  // namespace greenlight
