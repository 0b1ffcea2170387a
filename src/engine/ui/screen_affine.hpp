#pragma once

// A 2D affine map between the UI's layout space and the screen, both in pixels with y
// growing downward. Widgets are laid out unturned and unscaled; each widget's turn and
// scale about its pivot, and those of its ancestors, are folded into one of these.

#include <cmath>

#include "engine/core/math.hpp"

namespace greenlight::ui {

struct ScreenAffine {
    // x' = a·x + c·y + tx, y' = b·x + d·y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This map first, then `outer`.
    ScreenAffine then(const ScreenAffine& outer) const {
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }

    // Identity for a map that collapses the plane (a widget scaled to zero): nothing
    // can be found inside it anyway.
    ScreenAffine inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // Turns by `degrees` counter-clockwise as the player sees the screen (y down), and
    // scales by `scale`, both about `pivot`.
    static ScreenAffine turnAndScaleAbout(Vec2 pivot, float degrees, Vec2 scale) {
        float r = degrees * kDegToRad;
        float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? 0.0f : std::sin(r);
        // Column images of the unit axes: x → (cos, −sin), y → (sin, cos) on a y-down screen.
        ScreenAffine m{cs * scale.x, -sn * scale.x, sn * scale.y, cs * scale.y, 0, 0};
        Vec2 moved = m.apply(pivot);
        m.tx = pivot.x - moved.x;
        m.ty = pivot.y - moved.y;
        return m;
    }
};

}  // namespace greenlight::ui
