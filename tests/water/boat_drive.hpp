#pragma once

// A scene with the speedboat run through the engine's frame loop, with keys held on a
// device state the test owns, as SandboxDrive does for the car: the lake of
// content/scenes/water.json, or any scene file that places the boat.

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
#include "water/floating_physic_system.hpp"
#include "water/register_water.hpp"

namespace greenlight::testing {

class BoatDrive {
public:
    static constexpr float kFrame = 1.0f / 60;

    static std::filesystem::path contentRoot() { return GREENLIGHT_CONTENT_DIR; }
    static std::filesystem::path lake() { return contentRoot() / "scenes" / "water.json"; }

    explicit BoatDrive(const std::filesystem::path& scene = lake())
        : engine_(contentRoot()), loop_(engine_, input) {
        ComponentRegistry& types = ComponentRegistry::global();
        registerPhysicsTypes(types);
        registerAudioTypes(types);
        registerRenderTypes(types);
        registerCameraRigTypes(types);
        registerVehicleTypes(types);
        registerUiTypes(types);
        registerControlsTypes(types);
        registerWaterTypes(types);
        Time::reset();
        InputDevices::setCurrent(&input);
        auto loaded = engine_.loadSceneFile(scene);
        if (!loaded) throw std::runtime_error(loaded.error().describe());
        boat_ = engine_.scene().findComponent<carController>();
        if (!boat_ || !boat_->body()) throw std::runtime_error("the scene has no working carController");
        floating_ = boat_->getComponent<FloatingPhysicSystem>();
    }
    ~BoatDrive() { InputDevices::setCurrent(nullptr); }
    BoatDrive(const BoatDrive&) = delete;
    BoatDrive& operator=(const BoatDrive&) = delete;

    // Runs whole frames for `seconds` of game time with the keys as they are held now.
    void run(float seconds) {
        for (int frames = static_cast<int>(std::lround(seconds / kFrame)); frames > 0; --frames)
            loop_.runFrame(kFrame);
    }

    Engine& engine() { return engine_; }
    carController& boat() { return *boat_; }
    FloatingPhysicSystem* floating() { return floating_; }
    RigidBody& body() { return *boat_->body(); }
    Transform& transform() { return boat_->transform(); }

    float forwardSpeed() { return dot(body().velocity(), transform().forward()); }
    float speed() { return body().velocity().length(); }
    // Degrees the bow points above the horizon.
    float pitchDegrees() { return std::asin(std::clamp(transform().forward().y, -1.0f, 1.0f)) * kRadToDeg; }
    // Degrees the deck leans to the right.
    float rollDegrees() { return -std::asin(std::clamp(transform().right().y, -1.0f, 1.0f)) * kRadToDeg; }

    InputDevices input;

private:
    Engine engine_;
    FrameLoop loop_;
    carController* boat_ = nullptr;
    FloatingPhysicSystem* floating_ = nullptr;
};

}  // namespace greenlight::testing
