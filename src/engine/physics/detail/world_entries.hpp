#pragma once

// Inside the physics folder only: what the world keeps for each component that joined
// it. Entries live until the world's next structural sync after their component left,
// so that contact reports gathered before can still name them.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/collision_rules.hpp"
#include "engine/physics/configurable_joint.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace greenlight::physics::detail {

struct BodyEntry;
struct JointEntry;

// btCollisionObject user indices, telling what its user pointer is.
inline constexpr int kBodyObject = 1;      // a BodyEntry
inline constexpr int kColliderObject = 2;  // a ColliderEntry (static solid or trigger)

struct ColliderEntry {
    Collider* component = nullptr;
    ColliderId id = 0;
    BodyEntry* owner = nullptr;  // null: static scenery
    bool removed = false;
    bool attachDirty = true;  // the owner must be looked up again
    bool built = false;

    // What the Bullet shape was built from.
    ShapeSpec definition;
    bool trigger = false;
    // The shape's pose: in the owner's object space (unscaled frame) when owned, in
    // the world otherwise.
    Pose pose;
    // What the pose was last worked out from: while both read the same, it holds.
    std::uint64_t poseVersion = 0;  // of the collider's transform
    Vec3 poseCenter;
    PhysicsMaterial material;  // read by the contact callback

    std::unique_ptr<btCollisionShape> shape;  // user pointer: this entry
    // Static solids and all triggers are objects of their own; solids of a body are
    // children of its compound.
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;

    // Present for contact reports: still in the world and still live for the game.
    bool live() const { return !removed && component->isActiveAndEnabled(); }
    // live() as the step's reports began: a destroy called by one of them lets the
    // rest of that step's reports go out; disabling stops them at once.
    bool liveAtDispatch = false;
    bool reportable() const { return liveAtDispatch && !removed; }
};

struct BodyEntry {
    RigidBody* component = nullptr;
    std::uint64_t id = 0;
    int depth = 0;  // ancestors of the body's object: parents write their poses first
    bool removed = false;
    bool shapeDirty = true;  // the compound and mass properties must be rebuilt
    bool inWorld = false;

    std::unique_ptr<btRigidBody> body;  // user pointer: this entry
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;  // the target of a kinematic body
    std::vector<ColliderEntry*> solids;            // in compound child order
    std::vector<ColliderEntry*> triggers;          // follow the body
    std::vector<JointEntry*> joints;               // joints that hold this body, either side

    // The centre-of-mass frame (centre and principal axes) in object space: Bullet's
    // body transform is objectPose * comFrame.
    btTransform comFrame = btTransform::getIdentity();
    btTransform naturalComFrame = btTransform::getIdentity();  // what the solids give
    btVector3 inertiaPerKg{0.1f, 0.1f, 0.1f};                  // principal moments for 1 kg
    float innerRadius = 0;                                     // of the thinnest solid, for sweeps

    // Settings as last applied.
    float appliedMass = -1;
    bool appliedKinematic = false;
    bool appliedGravity = true;
    CollisionDetection appliedDetection = CollisionDetection::Discrete;

    btTransform stepStart;   // the body's frame when the step began, for sweeps
    Pose lastWritten;        // the object pose as read back after the last write
    Pose previous, current;  // object poses at the last two step ends, for drawing
    bool hasPrevious = false;
    Vec3 velocityBeforeStep;

    BodyKind kind() const { return appliedKinematic ? BodyKind::Kinematic : BodyKind::Dynamic; }
    bool joinedTo(const BodyEntry* other) const;
};

// The settings of a joint that fix its frames and bodies; a change rebuilds it.
struct JointFrameSettings {
    RigidBody* connected = nullptr;
    Vec3 anchor, connectedAnchor, axis, secondaryAxis;
    bool autoConfigure = true;
    bool operator==(const JointFrameSettings&) const = default;
};

// The settings applied to a built joint in place.
struct JointAxisSettings {
    std::array<JointMotion, 6> motion{};
    SoftJointLimit linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit;
    std::array<JointDrive, 3> drive;
    Vec3 targetPosition;
    bool operator==(const JointAxisSettings&) const = default;
};

struct JointEntry {
    ConfigurableJoint* component = nullptr;
    std::uint64_t id = 0;
    bool removed = false;
    bool reportedProblem = false;  // a joint that cannot be made says why once
    // Its connected body left the world: it holds nothing (rather than pinning its
    // body to the world) until it has a connected body in the world again.
    bool connectedLost = false;

    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyEntry* a = nullptr;  // the body on the joint's object
    BodyEntry* b = nullptr;  // the connected body; null for the world
    // Joint frames in each body's object space (b's frame in world space without b).
    btTransform frameInObjectA = btTransform::getIdentity();
    btTransform frameInObjectB = btTransform::getIdentity();
    JointFrameSettings frameSettings;
    JointAxisSettings axisSettings;
};

// The world's way into the components' runtime state.
struct Internals {
    static BodyEntry*& entry(RigidBody& rb) { return rb.entry_; }
    static ColliderEntry*& entry(Collider& c) { return c.entry_; }
    static JointEntry*& entry(ConfigurableJoint& j) { return j.entry_; }
    static Vec3& velocity(RigidBody& rb) { return rb.velocity_; }
    static Vec3& angularVelocity(RigidBody& rb) { return rb.angularVelocity_; }
    static Vec3& force(RigidBody& rb) { return rb.force_; }
    static Vec3& torque(RigidBody& rb) { return rb.torque_; }
    static bool automaticCenterOfMass(const RigidBody& rb) { return rb.automaticCenterOfMass_; }
    static Vec3 chosenCenterOfMass(const RigidBody& rb) { return rb.centerOfMass_; }
    static void reportNonFinite(RigidBody& rb, const std::string& problem) { rb.reportNonFinite(problem); }
};

}  // namespace greenlight::physics::detail
