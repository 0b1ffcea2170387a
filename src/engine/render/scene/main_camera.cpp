/*
 * Decides which camera game code gets: an installed one wins, otherwise an adapter over the
 * scene's main camera component. The adapter holds no camera itself and looks the component up on
 * each call, so it follows a change of main camera and falls back to fixed answers without one.
 */
#include "engine/render/scene/main_camera.hpp"

#include "engine/core/engine_context.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/scene/scene_camera.hpp"

namespace greenlight {
namespace {

// The active scene's main camera component, seen on the game's screen.
class SceneMainCamera final : public MainCamera {
public:
    float fieldOfView() const override {
        SceneCamera* camera = SceneCamera::main();
        return camera ? camera->fieldOfView : 60.0f;
    }
    void setFieldOfView(float degrees) override {
        if (SceneCamera* camera = SceneCamera::main()) camera->fieldOfView = degrees;
    }
    Vec3 worldToScreen(Vec3 world) const override {
        SceneCamera* camera = SceneCamera::main();
        if (!camera) return {0, 0, -1};  // nothing sees it
        const Vec2 pixels = screen::size();
        return greenlight::worldToScreen(camera->view(), Viewport{int(pixels.x), int(pixels.y)}, world);
    }
};

struct MainCameras {
    MainCamera* installed = nullptr;
    SceneMainCamera scene;
};

MainCameras& mainCameras() { return EngineContext::instance().state<MainCameras>(); }

}  // namespace

// The adapter is offered only while a main camera exists, so null tells callers that there is
// nothing to look through.
MainCamera* MainCamera::current() {
    MainCameras& cameras = mainCameras();
    if (cameras.installed) return cameras.installed;
    return SceneCamera::main() ? &cameras.scene : nullptr;
}
void MainCamera::setCurrent(MainCamera* camera) { mainCameras().installed = camera; }

}  // namespace greenlight
