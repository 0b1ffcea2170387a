#include "game/collectable_item.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/scene/main_camera.hpp"
#include "game/collecting_effect_controller.hpp"

namespace greenlight {

void CollectableItem::onTriggerEnter2D(Component&) {
    // Two areas entering in the same step pick the item up once.
    if (object().destroyPending()) return;
    if (auto* controller = CollectingEffectController::_instance.get()) {
        const MainCamera* camera = MainCamera::current();
        const Vec3 seen = camera ? camera->worldToScreen(transform().position()) : Vec3{};
        // Without a camera, or with the item behind it, there is no place on the screen
        // to pop from: the icons start at the pop position set in the editor.
        if (camera && seen.z > 0)
            controller->CollectItemAtPosition(_quantity, {seen.x, seen.y, 0});
        else
            controller->CollectItem(_quantity);
    }
    scene().destroy(object());
}

}  // namespace greenlight
