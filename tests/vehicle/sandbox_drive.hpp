#pragma once

// The sandbox scene (flat ground, a ramp, the arcade car at the origin facing +z, the
// arrow keys, the driving HUD) run through the game's frame loop with keys held on a
// device state the test owns; the UI hears them first, as in the host. Shared by the
// driving tests and the benchmarks, which may give it a window to draw into.

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "controls/register_controls.hpp"
#include "engine/app/frame_loop.hpp"
#include "engine/audio/register_audio.hpp"
#include "engine/camera_rigs/register_camera_rigs.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/register_physics.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/scene/register_render.hpp"
#include "engine/ui/register_ui.hpp"
#include "vehicle/car_controller.hpp"
#include "vehicle/register_vehicle.hpp"

namespace greenlight::testing {

class SandboxDrive {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit SandboxDrive(Frontend* window = nullptr)
        : engine_(contentRoot()), loop_(engine_, input, window) {
        registerPhysicsTypes(ComponentRegistry::global());
        registerAudioTypes(ComponentRegistry::global());
        registerRenderTypes(ComponentRegistry::global());
        registerCameraRigTypes(ComponentRegistry::global());
        registerVehicleTypes(ComponentRegistry::global());
        registerUiTypes(ComponentRegistry::global());
        registerControlsTypes(ComponentRegistry::global());
        Time::reset();
        InputDevices::setCurrent(&input);
        auto loaded = engine_.loadSceneFile(contentRoot() / "scenes" / "sandbox.json");
        if (!loaded) throw std::runtime_error(loaded.error().describe());
        car_ = engine_.scene().findComponent<carController>();
        if (!car_ || !car_->body()) throw std::runtime_error("the sandbox has no working carController");
    }
    ~SandboxDrive() { InputDevices::setCurrent(nullptr); }
    SandboxDrive(const SandboxDrive&) = delete;
    SandboxDrive& operator=(const SandboxDrive&) = delete;

    static std::filesystem::path contentRoot() { return GREENLIGHT_CONTENT_DIR; }

    // Runs whole frames for `seconds` of game time with the keys as they are held now.
    void run(float seconds) {
        // The UI hears the keys first (the HUD's pedals are pressed by Up and Down).
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames)
            loop_.runFrame(kFrame);
    }
    // Runs frames until `done` holds or `limit` seconds pass; the seconds it took.
    template <class Done>
    float runUntil(Done done, float limit) {
        float t = 0;
        while (t < limit && !done()) {
            run(kFrame);
            t += kFrame;
        }
        return t;
    }

    Engine& engine() { return engine_; }
    carController& car() { return *car_; }
    RigidBody& body() { return *car_->body(); }
    Transform& transform() { return car_->transform(); }

    float forwardSpeed() { return dot(body().velocity(), transform().forward()); }
    float speed() { return body().velocity().length(); }
    // Heading about the vertical, degrees in (−180, 180]; positive turns toward +x.
    float headingDegrees() {
        Vec3 f = transform().forward();
        return std::atan2(f.x, f.z) * kRadToDeg;
    }

    InputDevices input;

private:
    Engine engine_;
    FrameLoop loop_;
    carController* car_ = nullptr;
};

}  // namespace greenlight::testing
