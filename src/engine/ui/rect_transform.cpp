/*
 * Places a widget's rectangle inside its parent's, and works back from a pivot point to the
 * anchoredPosition that yields it. Both directions start from the same anchor box, so they must
 * keep using the same pivot formula.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"

namespace greenlight::ui {
namespace {

Vec2 along(Vec2 from, Vec2 to, Vec2 t) { return {lerp(from.x, to.x, t.x), lerp(from.y, to.y, t.y)}; }

struct AnchorBox {
    Vec2 min, max;
};

AnchorBox anchorBox(const RectSettings& s, const LaidOutRect& parent) {
    Vec2 far = parent.min + parent.size;
    return {along(parent.min, far, s.anchorMin), along(parent.min, far, s.anchorMax)};
}

}  // namespace

LaidOutRect layoutRect(const RectSettings& s, const LaidOutRect& parent, float scale) {
    AnchorBox box = anchorBox(s, parent);
    LaidOutRect r;
    // With both anchors and the pivot at 0.5, a parent 800 wide starting at 0, sizeDelta 100 and
    // scale 2, the width is 200, the pivot 400 and the left edge 300.
    r.size = (box.max - box.min) + s.sizeDelta * scale;
    r.pivot = along(box.min, box.max, s.pivot) + s.anchoredPosition * scale;
    r.min = r.pivot - Vec2{r.size.x * s.pivot.x, r.size.y * s.pivot.y};
    return r;
}

Vec2 anchoredPositionFor(const RectSettings& s, const LaidOutRect& parent, float scale, Vec2 pivotPoint) {
    AnchorBox box = anchorBox(s, parent);
    // The scale must not be zero here.
    return (pivotPoint - along(box.min, box.max, s.pivot)) * (1.0f / scale);
}

void RectTransform::awake() {
    if (!object().getComponentInParent<Canvas>(true))
        logWarning("a UI object outside every Canvas is neither laid out, drawn nor pressed", &object());
}

}  // namespace greenlight::ui
