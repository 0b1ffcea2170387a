#pragma once

// A viewpoint in the scene ("Camera" in scene files): it looks along its object's
// forward axis. The main camera, the one the window shows, is the first active and
// enabled camera tagged "MainCamera", or else the first active and enabled camera.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "engine/render/camera.hpp"

namespace greenlight {

class SceneCamera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;    // metres

    // The renderer's view from this camera's place now.
    Camera view() const;
    // Pixels from the viewport's top-left corner; z is the distance in front of the
    // camera, and a point with z <= 0 is behind it.
    Vec3 worldToScreen(Vec3 world, Viewport viewport) const;

    // The main camera of `scene`, or null when it has no active, enabled camera.
    static SceneCamera* main(const Scene& scene);
    // The main camera of the running engine's active scene; null without an engine.
    static SceneCamera* main();

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<SceneCamera>& t);
};

}  // namespace greenlight
