#pragma once

// Skid marks and tyre smoke of one wheel. It sits on an object two levels below the
// wheel (beside the wheel's mesh) that also carries a TrailRenderer and a
// ParticleSystem: it places that object just above the bottom of the wheel, and in
// every frame lays a mark with smoke while the wheel slides sideways on the ground.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class ParticleSystem;
class RigidBody;
class TrailRenderer;
class carController;

class SkidMarks : public Component {
public:
    Ref<RigidBody> wheel;  // the wheel's body; the scene owns it

private:
    Ref<TrailRenderer> skidMark;  // on this object, found at creation
    Ref<ParticleSystem> smoke;    // on this object, found at creation

public:
    // The vehicle's controller: whether it is grounded, its skid threshold and width.
    Ref<greenlight::carController> carController;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void reflect(TypeBuilder<SkidMarks>& type);
};

}  // namespace greenlight
