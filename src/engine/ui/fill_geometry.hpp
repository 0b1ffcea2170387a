#pragma once

// The part of an image that a fill amount shows, as up to five convex pieces in the
// image's own unit square: u from the left edge to the right, v from the top edge down.
// The draw code maps them to pixels and to texture coordinates, so a partly filled
// texture shows the part of the texture it covers, undistorted.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace greenlight::ui {

enum class FillMethod {
    None,        // the whole image
    Horizontal,  // origin 0 grows from the left edge, 1 from the right
    Vertical,    // origin 0 grows from the bottom edge, 1 from the top
    Radial360    // a sweep about the centre; origin 0 starts at the bottom, 1 right, 2 top, 3 left
};

struct FillSettings {
    FillMethod method = FillMethod::None;
    float amount = 1;  // 0..1
    int origin = 0;
    bool clockwise = true;  // radial sweeps, as the player sees the screen
};

// A quad in the unit square, corners in ScreenQuad order (top-left, top-right,
// bottom-right, bottom-left for an upright piece); triangles repeat their last corner.
using FillPiece = std::array<Vec2, 4>;

struct FillPieces {
    std::array<FillPiece, 5> pieces{};
    int count = 0;
};

FillPieces fillPieces(const FillSettings& settings);

}  // namespace greenlight::ui

template <>
struct greenlight::EnumNames<greenlight::ui::FillMethod> {
    using M = greenlight::ui::FillMethod;
    static constexpr std::array<std::pair<M, std::string_view>, 4> values{{{M::None, "None"},
                                                                           {M::Horizontal, "Horizontal"},
                                                                           {M::Vertical, "Vertical"},
                                                                           {M::Radial360, "Radial360"}}};
};
