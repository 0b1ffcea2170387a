#include "engine/ui/fill_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::ui {
namespace {

FillPiece box(float u0, float v0, float u1, float v1) {
    return {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}

// Where a ray from the centre at `degrees` (measured from the start direction, in the
// sweep's sense) leaves the unit square.
Vec2 edgePoint(Vec2 start, float degrees, bool clockwise) {
    float r = (clockwise ? degrees : -degrees) * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // On a y-down screen this rotation turns clockwise for positive angles.
    Vec2 d{start.x * cs - start.y * sn, start.x * sn + start.y * cs};
    float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * reach, 0.5f + d.y * reach};
}

FillPieces radial(float amount, int origin, bool clockwise) {
    static constexpr Vec2 kStarts[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // bottom, right, top, left
    Vec2 start = kStarts[std::clamp(origin, 0, 3)];
    // From an edge's middle the ray meets the square's corners 45° later and then every 90°;
    // between two of these it runs along one edge, so each span is one exact triangle.
    static constexpr float kBreaks[] = {0, 45, 135, 225, 315};
    float sweep = amount * 360.0f;
    const Vec2 centre{0.5f, 0.5f};
    FillPieces out;
    for (int i = 0; i < 5 && kBreaks[i] < sweep; ++i) {
        float to = i + 1 < 5 ? std::min(kBreaks[i + 1], sweep) : sweep;
        Vec2 a = edgePoint(start, kBreaks[i], clockwise);
        Vec2 b = edgePoint(start, to, clockwise);
        out.pieces[out.count++] = {centre, a, b, b};
    }
    return out;
}

}  // namespace

FillPieces fillPieces(const FillSettings& s) {
    float amount = std::clamp(s.amount, 0.0f, 1.0f);
    FillPieces out;
    if (s.method == FillMethod::None || amount >= 1.0f) {
        out.pieces[out.count++] = box(0, 0, 1, 1);
        return out;
    }
    if (amount <= 0.0f) return out;
    switch (s.method) {
        case FillMethod::Horizontal:
            out.pieces[out.count++] = s.origin == 1 ? box(1 - amount, 0, 1, 1) : box(0, 0, amount, 1);
            return out;
        case FillMethod::Vertical:
            out.pieces[out.count++] = s.origin == 1 ? box(0, 0, 1, amount) : box(0, 1 - amount, 1, 1);
            return out;
        case FillMethod::Radial360:
            return radial(amount, s.origin, s.clockwise);
        case FillMethod::None:
            break;
    }
    return out;
}

}  // namespace greenlight::ui
