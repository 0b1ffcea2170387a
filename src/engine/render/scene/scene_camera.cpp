/*
 * Turns a camera component into the plain Camera the renderer uses, and picks the scene's main
 * one. Enabled cameras sit in the RenderRegistry in the order they were enabled, and main()
 * searches that list on each call, so nothing is cached.
 */
#include "engine/render/scene/scene_camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/render/scene/render_registry.hpp"

namespace greenlight {

Camera SceneCamera::view() const {
    Camera c;
    c.position = transform().position();
    c.rotation = transform().rotation();
    c.fieldOfView = fieldOfView;
    c.nearClip = nearClip;
    c.farClip = farClip;
    return c;
}

Vec3 SceneCamera::worldToScreen(Vec3 world, Viewport viewport) const {
    // The qualifier is needed: inside the class the bare name finds this member and hides the free
    // function.
    return greenlight::worldToScreen(view(), viewport, world);
}

SceneCamera* SceneCamera::main(const Scene& scene) {
    const auto* registry = scene.findService<RenderRegistry>();
    if (!registry) return nullptr;
    SceneCamera* first = nullptr;
    for (SceneCamera* camera : registry->cameras.items()) {
        // With A untagged, then B and C tagged, B wins; with none tagged, A does.
        if (camera->object().compareTag(kMainCameraTag)) return camera;
        if (!first) first = camera;
    }
    return first;
}

SceneCamera* SceneCamera::main() {
    Engine* engine = Engine::current();
    return engine ? main(engine->scene()) : nullptr;
}

void SceneCamera::onEnable() { scene().service<RenderRegistry>().cameras.add(this); }

void SceneCamera::onDisable() {
    if (auto* registry = scene().findService<RenderRegistry>()) registry->cameras.remove(this);
}

void SceneCamera::reflect(TypeBuilder<SceneCamera>& t) {
    t.field("fieldOfView", &SceneCamera::fieldOfView)
        .field("near", &SceneCamera::nearClip)
        .field("far", &SceneCamera::farClip);
}

}  // namespace greenlight
