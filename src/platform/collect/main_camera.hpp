#pragma once

// The scene's main camera as game code uses it: its field of view, which the garage
// zooms, and its projection of the world onto the screen, which tells a pickup where
// the player sees it. The renderer draws from a plain Camera value (render/camera.hpp)
// and the engine has no camera component yet, so whoever owns the view (the host, a
// test) installs one while it lives; with none installed the callers do without.

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"

namespace greenlight {

class MainCamera {
public:
    virtual ~MainCamera() = default;

    virtual float fieldOfView() const = 0;  // vertical, degrees
    virtual void setFieldOfView(float degrees) = 0;
    // Pixels from the top-left corner of the screen; z is the distance in front of the
    // camera, and a point with z <= 0 is behind it.
    virtual Vec3 worldToScreen(Vec3 world) const = 0;

    // The camera installed now, or null. Not owned.
    static MainCamera* current();
    static void setCurrent(MainCamera* camera);
};

// A camera held as values: a pose, a lens and the size of the screen it draws on.
class CameraView final : public MainCamera {
public:
    Camera camera;
    Viewport viewport;

    float fieldOfView() const override { return camera.fieldOfView; }
    void setFieldOfView(float degrees) override { camera.fieldOfView = degrees; }
    Vec3 worldToScreen(Vec3 world) const override {
        return greenlight::worldToScreen(camera, viewport, world);
    }
};

// Installs a camera for this object's lifetime, then puts back the one before.
class ScopedMainCamera {
public:
    explicit ScopedMainCamera(MainCamera& camera) : previous_(MainCamera::current()) {
        MainCamera::setCurrent(&camera);
    }
    ~ScopedMainCamera() { MainCamera::setCurrent(previous_); }
    ScopedMainCamera(const ScopedMainCamera&) = delete;
    ScopedMainCamera& operator=(const ScopedMainCamera&) = delete;

private:
    MainCamera* previous_;
};

}  // namespace greenlight
