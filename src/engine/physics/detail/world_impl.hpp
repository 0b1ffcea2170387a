#pragma once

// Inside the physics folder only: the Bullet world behind PhysicsWorld and the entries
// of the components that joined it.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/detail/collision_filter.hpp"
#include "engine/physics/detail/world_entries.hpp"
#include "engine/physics/physics_world.hpp"

namespace greenlight {

// One solid contact of a step, kept for the collision-enter reports.
struct SolidContact {
    physics::ColliderPair pair;
    physics::detail::ColliderEntry* first = nullptr;  // the collider with pair.first
    physics::detail::ColliderEntry* second = nullptr;
    Vec3 point;
    Vec3 normal;  // from second toward first
    float distance = 0;
};

struct PhysicsWorld::Impl {
    using BodyEntry = physics::detail::BodyEntry;
    using ColliderEntry = physics::detail::ColliderEntry;
    using JointEntry = physics::detail::JointEntry;

    explicit Impl(Scene& scene);
    ~Impl();

    StepCost stepCost;

    // ---- joining and leaving (world_registry.cpp) ----
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addJoint(ConfigurableJoint& joint);
    void removeJoint(ConfigurableJoint& joint);

    // ---- bringing Bullet in line with the components (world_sync.cpp) ----
    // Every step: settings and poses game code may have changed.
    void reconcile();
    // Builds what joined or changed structurally; cheap when nothing did. Also run
    // before ray casts.
    void syncStructure();
    void attach(ColliderEntry& collider);
    void buildStandalone(ColliderEntry& collider);
    void rebuildBody(BodyEntry& body);
    void applyBodySettings(BodyEntry& body);
    void placeBodyAtObject(BodyEntry& body);
    void buildJoint(JointEntry& joint);
    void releaseJoint(JointEntry& joint);
    void purgeRemoved();
    void replaceShape(ColliderEntry& collider);
    void unbuild(ColliderEntry& collider);
    // Bullet leaves a body asleep when what it rests on leaves or moves: wake what
    // touches `object`, or any of `objects` (sorted), one pass over the contacts.
    void wakeTouching(const btCollisionObject& object);
    void wakeTouching(std::span<const btCollisionObject* const> objects);
    void sortStepOrder();

    // ---- the step (physics_world.cpp) ----
    void step(float dt);
    void pushPoses();
    void applyForces();
    void restoreNonFiniteBodies();
    void sweepFastBodies();
    void afterStep(float dt);

    // ---- contacts (world_contacts.cpp) ----
    void gatherContacts();
    void dispatchContacts();
    ColliderEntry* findCollider(physics::ColliderId id) const;

    // ---- queries (world_raycast.cpp) ----
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, LayerMask layerMask);

    Scene& scene;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<physics::detail::FilteringDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<physics::detail::FilteringWorld> world;
    physics::detail::PairFilter pairFilter;

    // In order of joining; removed entries stay until purgeRemoved().
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::vector<BodyEntry*> stepOrder;  // live bodies, parents before children
    // Shapes replaced during a sync; compounds may point at them until rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::uint64_t nextId = 1;
    bool structureDirty = false;
    std::vector<const btCollisionObject*> movedScenery;  // reconcile's, kept to reuse
    bool dispatching = false;                            // entries must outlive the reports being sent
    Vec3 appliedGravity;

    physics::ContactTracker tracker;
    std::vector<SolidContact> solidContacts;  // this step's, sorted by pair
};

namespace physics::detail {
// The object's pose without scale: what a body's frame follows.
Pose objectPose(const SceneObject& object);
}  // namespace physics::detail

}  // namespace greenlight
