#pragma once

// A body the physics world moves (or, kinematic, one that game code moves and that
// pushes others). Its solids are the colliders on its object and on descendants that
// have no rigid body of their own nearer to them.
//
// Settings are plain fields, picked up at the next physics step. Forces are continuous
// over the step: each add… call accumulates, and the sum acts over the next step; a
// torque about the up axis turns the forward axis toward the right. Velocities are world
// values in units/s and rad/s, read as the last step left them. A body that rests for
// two seconds sleeps until a force, a velocity, a teleport or a touch wakes it.
//
// A force, torque, velocity or centre of mass that is not finite (NaN, an infinity) is
// refused in every build: the body goes on as it was, and the first refusal logs an
// error naming the body's object. A step that leaves the body with a position or
// velocity that is not finite puts it back where the step began, at rest.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/stepped_body.hpp"
#include "engine/physics/physics_laws.hpp"
#include "engine/physics/physics_types.hpp"

namespace greenlight {

namespace physics::detail {
struct BodyEntry;
struct Internals;
}  // namespace physics::detail

enum class CollisionDetection {
    Discrete,    // tested where the body is at each step
    Continuous,  // a body that moves more than its own size in a step is swept, so it
                 // cannot pass through a thin wall or road between two steps
};

template <>
struct EnumNames<CollisionDetection> {
    static constexpr std::array<std::pair<CollisionDetection, std::string_view>, 2> values{
        {{CollisionDetection::Discrete, "Discrete"}, {CollisionDetection::Continuous, "Continuous"}}};
};

class RigidBody : public Component, public SteppedBody {
public:
    float mass = 1.0f;          // kg; spread over the solids by their volumes
    float drag = 0.0f;          // 1/s: v ← v / (1 + drag·dt) after every step
    float angularDrag = 0.05f;  // 1/s, the same law for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;    // follows its transform; pushes dynamic bodies, is not pushed
    bool interpolation = false;  // drawn between its last two step poses (interpolatedPose)
    CollisionDetection collisionDetection = CollisionDetection::Continuous;
    // rad/s; faster spins are cut back after each step. A sphere that rolls freely
    // needs more: 7 rad/s is 2.4 units/s for a wheel of radius 0.34.
    float maxAngularVelocity = physics::kDefaultMaxAngularVelocity;

    // Centre of mass in the object's local space. Until set, it is the one the solids
    // give. Setting it moves no part of the body in the world; setting the value it
    // already has costs nothing.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();  // back to the one the solids give
    Vec3 worldCenterOfMass() const;

    Vec3 velocity() const { return velocity_; }  // of the centre of mass
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 w);
    // The world velocity of the body's material point now at `worldPoint`.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void addForce(Vec3 force);                             // world, at the centre of mass
    void addForceAtPosition(Vec3 force, Vec3 worldPoint);  // world force at a world point
    void addTorque(Vec3 torque);                           // world
    void addRelativeForce(Vec3 localForce);                // body axes, at the centre of mass
    void addRelativeTorque(Vec3 localTorque);              // body axes

    // Where to draw the object `alpha` (0..1) of the way from the pose of the step before
    // last to the pose of the last step. The transform's pose when interpolation is off,
    // before the body's second step, or after code moved the object since the last step.
    Pose interpolatedPose(float alpha) const override;
    // Interpolating, active and enabled.
    bool drawnBetweenSteps() const override { return interpolation && isActiveAndEnabled(); }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<RigidBody>& t);

private:
    friend struct physics::detail::Internals;

    // False, with the body's one error logged, when `value` (named by `what`) is not finite.
    bool acceptFinite(Vec3 value, const char* what);
    // Logs `problem` as an error naming the body, the first time only.
    void reportNonFinite(const std::string& problem);
    bool reportedNonFinite_ = false;

    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 force_;   // summed since the last step, world
    Vec3 torque_;  // summed since the last step, world
    bool automaticCenterOfMass_ = true;
    Vec3 centerOfMass_;                            // used while automaticCenterOfMass_ is false
    physics::detail::BodyEntry* entry_ = nullptr;  // owned by the world
};

}  // namespace greenlight
