#include "engine/ui/ui_system.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/focus_navigation.hpp"
#include "engine/ui/pointer_router.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_tree.hpp"

namespace greenlight {
namespace {

ui::UiTree& laidOut(Scene& scene) {
    auto& tree = scene.service<ui::UiTree>();
    const auto& router = scene.service<ui::PointerRouter>();
    tree.layout(screen::size(), [&router](const SceneObject& o) { return router.isHeld(o); });
    return tree;
}

// The frame's layout where it still fits the scene and the screen; a fresh one where
// it does not (a new scene, a resized window, removed widgets, no frame loop).
ui::UiTree& current(Scene& scene) {
    auto& tree = scene.service<ui::UiTree>();
    return tree.laidOutFor(screen::size()) ? tree : laidOut(scene);
}

}  // namespace

void UiSystem::setScreenSize(Vec2 pixels) { screen::setSize(pixels); }

Vec2 UiSystem::screenSize() { return screen::size(); }

void UiSystem::layout(Scene& scene) { laidOut(scene); }

void UiSystem::dispatch(Scene& scene, InputDevices& devices) {
    ui::UiTree& tree = current(scene);
    auto& router = scene.service<ui::PointerRouter>();
    scene.service<ui::FocusNavigator>().update(tree, devices, router);
    router.dispatch(tree, devices);
}

void UiSystem::draw(Scene& scene, ScreenDrawList& out) {
    const ui::UiTree& tree = current(scene);
    ui::drawTree(tree, out);
    if (const SceneObject* focused = scene.service<ui::FocusNavigator>().focused())
        if (const ui::UiNode* node = tree.find(*focused)) ui::drawFocusRing(*node, out);
}

SceneObject* UiSystem::focused(Scene& scene) { return scene.service<ui::FocusNavigator>().focused(); }

}  // namespace greenlight
