#pragma once

// Where a widget sits in its parent's rectangle. Layout space is the screen's: pixels,
// origin at the top-left corner, y downward, so an anchor of (0, 0) is the parent's
// top-left corner and (0, 1) its bottom-left. Positions and sizes are in canvas units
// (see Canvas); the canvas scale turns them into pixels.
//
// The two anchors mark a point or a box in the parent (fractions of its size). The
// widget's rectangle is the anchor box grown by `sizeDelta`; its pivot (a fraction of
// its own size) sits `anchoredPosition` away from the matching point of the anchor box.
// Anchors together at (0, 1) with pivot (0, 1) keep a widget at the parent's bottom-left
// corner; anchors (0, 0)–(1, 1) with sizeDelta (0, 0) fill the parent.
//
// Each layout writes the pivot's screen position in pixels into the object's Transform
// (z = 0), so game code reads `transform().position()` as a screen position. The
// Transform's rotation about (0, 0, 1) and its scale are left to game code; they turn
// and scale the widget and its children about the pivot when drawn and hit, a positive
// angle turning counter-clockwise on the screen. Game code that moves the Transform
// moves the widget: the next layout takes the new position into `anchoredPosition`.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight::ui {

struct RectSettings {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // canvas units
    Vec2 sizeDelta{100, 100};     // canvas units
};

// A laid-out rectangle in layout space, pixels.
struct LaidOutRect {
    Vec2 min;  // top-left corner
    Vec2 size;
    Vec2 pivot;  // the pivot point itself
    Vec2 centre() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// The rectangle of a widget inside a parent rectangle, with `scale` pixels per unit.
LaidOutRect layoutRect(const RectSettings& settings, const LaidOutRect& parent, float scale);

// The anchoredPosition that puts the pivot at `pivotPoint` (layout space, pixels).
Vec2 anchoredPositionFor(const RectSettings& settings, const LaidOutRect& parent, float scale,
                         Vec2 pivotPoint);

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    RectSettings settings() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }

    void awake() override;

    static void reflect(TypeBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    friend class LayoutPass;
    // The local position the last layout wrote; a different one now means game code
    // moved the object. Empty before the first layout.
    std::optional<Vec3> writtenLocalPosition_;
    std::optional<Vec2> placedAt_;  // screen position game code moved it to, for this layout
};

}  // namespace greenlight::ui
