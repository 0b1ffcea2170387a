#pragma once

// The scene's main camera as game code uses it: its field of view, which the garage
// zooms, and its projection of the world onto the screen, which tells a pickup where
// the player sees it. By default it is the active scene's main camera component on the
// game's screen (engine/core/screen.hpp); a test may install a camera of its own while it lives. With
// neither, current() is null and the callers do without.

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

    // The installed camera, else the scene's main camera, else null. Not owned.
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
