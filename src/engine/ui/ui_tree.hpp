#pragma once

// The laid-out UI of one scene: every object under a root Canvas, in drawing order
// (canvases by sorting order, then each hierarchy depth first in sibling order), with
// its rectangle and its map to the screen. Rebuilt by each layout; the pointers in it
// are good until the scene's objects change (the end of the frame, a scene switch).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/component_finder.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_affine.hpp"

namespace greenlight::ui {

class Button;
class Canvas;
class EventBindings;
class Image;
class Slider;
class Text;

struct UiNode {
    SceneObject* object = nullptr;
    int parent = -1;         // index of the parent node; -1 for a canvas
    LaidOutRect rect;        // layout space, pixels
    ScreenAffine toScreen;   // layout space → screen, with the turns and scales of it and its ancestors
    float canvasScale = 1;   // pixels per canvas unit
    bool visible = false;    // active in the hierarchy
    Image* image = nullptr;  // the object's widgets, if any
    Text* text = nullptr;
    Button* button = nullptr;
    EventBindings* bindings = nullptr;
    Slider* slider = nullptr;
    RectTransform* rectTransform = nullptr;  // none for a plain holder

    // The rectangle's corners on the screen: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> screenCorners() const;
    // The centre of the rectangle on the screen.
    Vec2 screenCentre() const { return toScreen.apply(rect.centre()); }
    bool containsScreenPoint(Vec2 p) const { return rect.contains(toScreen.inverse().apply(p)); }
    // Whether a pointer can hit it: an enabled image or label marked as a raycast target.
    bool raycastTarget() const;
};

class UiTree final : public SceneService {
public:
    explicit UiTree(Scene& scene) : scene_(scene) {}

    // Lays every canvas out over a screen of `screen` pixels, syncs the Transforms, and
    // shows each slider's value and each button's state (`held`: a pointer holds it).
    void layout(Vec2 screen, const std::function<bool(const SceneObject&)>& held);
    // Whether the last layout was over a screen of `screen` pixels and no object or
    // component has been removed since (its nodes still point at live ones).
    bool laidOutFor(Vec2 screen) const {
        return laidOutScreen_ && *laidOutScreen_ == screen && laidOutRemovals_ == scene_.removals();
    }

    std::span<const UiNode> nodes() const { return nodes_; }
    const UiNode* find(const SceneObject& object) const;
    int indexOf(const UiNode& node) const { return static_cast<int>(&node - nodes_.data()); }
    const UiNode* parentOf(const UiNode& node) const {
        return node.parent >= 0 ? &nodes_[node.parent] : nullptr;
    }

    // The topmost visible raycast target under a screen point.
    const UiNode* hit(Vec2 screenPoint) const;

private:
    Scene& scene_;
    std::vector<UiNode> nodes_;
    // The last layout's nodes, whose widgets the next one takes again while the scene's
    // version says no component came or went.
    std::vector<UiNode> previous_;
    std::uint64_t previousVersion_ = 0;
    std::optional<Vec2> laidOutScreen_;
    std::uint64_t laidOutRemovals_ = 0;
    std::vector<std::pair<int, SceneObject*>> roots_;  // scratch: sorting order, canvas object
    ComponentFinder<Canvas> canvases_;                 // looked for every frame
};

}  // namespace greenlight::ui
