/*
 * Resolves a widget name or an operation call to a screen point, and turns a scene object into
 * JSON facts about its widget. Both entry points lay the UI out first and then read the scene's
 * UiTree, so rectangles and node pointers belong to the current layout. The search filters nodes
 * by state and by target, then asks PointerRouter who would receive a press at the centre.
 */
#include "engine/ui/widget_query.hpp"

#include <algorithm>
#include <string>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_bindings.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_tree.hpp"

namespace greenlight {
namespace {

using ui::OperationCall;

// Both parts are views into the caller's target string and must not outlive it. No argument
// accepts any call of the operation, while an empty one ("@Op:") must itself match.
struct OperationTarget {
    std::string_view operation;
    std::optional<std::string_view> argument;
};

OperationTarget parseOperationTarget(std::string_view target) {
    // The target must start with '@', which matches() checks first.
    target.remove_prefix(1);  // '@'
    // Only the first colon splits: "@A:b:c" gives operation "A" and argument "b:c".
    std::size_t colon = target.find(':');
    if (colon == std::string_view::npos) return {target, std::nullopt};
    return {target.substr(0, colon), target.substr(colon + 1)};
}

bool calls(const std::vector<OperationCall>& bindings, const OperationTarget& wanted) {
    return std::any_of(bindings.begin(), bindings.end(), [&](const OperationCall& b) {
        return b.operation == wanted.operation && (!wanted.argument || b.argumentMatches(*wanted.argument));
    });
}

bool interactable(const ui::UiNode& n) {
    // Only an enabled button can rule a visible node out; labels and plain holders pass.
    return n.visible && !(n.button && n.button->enabled() && !n.button->interactable);
}

bool matches(const ui::UiNode& n, std::string_view target) {
    if (!target.starts_with('@')) return n.object->name() == target;
    OperationTarget wanted = parseOperationTarget(target);
    if (n.button && n.button->enabled() && calls(n.button->clickCalls, wanted)) return true;
    const ui::EventBindings* e = n.bindings;
    return e && e->enabled() &&
           (calls(e->downCalls, wanted) || calls(e->upCalls, wanted) || calls(e->clickCalls, wanted));
}

nlohmann::json rectJson(const ui::UiNode& n) {
    auto corners = n.screenCorners();
    // Grows a box from the first corner over all four. A square of side 10 turned 45 degrees about
    // (50, 50) gives about [42.9, 42.9, 14.1, 14.1].
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return nlohmann::json::array({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

const ui::Text* labelOf(const SceneObject& object) {
    if (const auto* text = object.getComponent<ui::Text>()) return text;
    if (!object.getComponent<ui::Button>()) return nullptr;
    if (const auto* text = object.getComponentInChildren<ui::Text>()) return text;  // the shown one
    return object.getComponentInChildren<ui::Text>(true);
}

}  // namespace

std::optional<Vec2> locateWidget(Scene& scene, std::string_view target) {
    // Without this test an empty target would match an object with an empty name.
    if (target.empty() || target == "@") return std::nullopt;
    UiSystem::layout(scene);
    const ui::UiTree& tree = scene.service<ui::UiTree>();
    const ui::UiNode* first = nullptr;
    for (const ui::UiNode& n : tree.nodes()) {
        if (!interactable(n) || !matches(n, target)) continue;
        if (ui::PointerRouter::receiverAt(tree, n.screenCentre()) == n.object) return n.screenCentre();
        // Remembered as the fallback, while the search goes on for a match that receives its own
        // press.
        if (!first) first = &n;
    }
    if (first) return first->screenCentre();
    return std::nullopt;
}

void describeWidget(const SceneObject& object, nlohmann::json& out) {
    Scene& scene = object.scene();
    UiSystem::layout(scene);
    const ui::UiNode* n = scene.service<ui::UiTree>().find(object);
    // An object without a node leaves the JSON untouched.
    if (!n) return;
    out["rect"] = rectJson(*n);
    if (const auto* button = object.getComponent<ui::Button>()) out["interactable"] = button->pressable();
    if (const ui::Text* label = labelOf(object)) out["text"] = label->text;
    if (const auto* slider = object.getComponent<ui::Slider>()) out["value"] = slider->value;
}

}  // namespace greenlight
