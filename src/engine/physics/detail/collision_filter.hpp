#pragma once

// Inside the physics folder only: how Bullet is told which pairs to test, and how a
// contact learns the colliders and materials it is between.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/collision_rules.hpp"
#include "engine/physics/detail/trigger_overlap.hpp"
#include "engine/physics/detail/world_entries.hpp"

namespace greenlight::physics::detail {

// What the rules need to know of one of our collision objects.
CollisionSide sideOf(const btCollisionObject& object);
// The rules of collision_rules.hpp, joints included.
bool pairAllowed(const btCollisionObject& a, const btCollisionObject& b);
// A body whose colliders are all triggers (kept as objects of their own), or that has
// none: an empty compound, which nothing touches and no ray meets.
bool emptyBody(const btCollisionObject& object);

// The collider a contact or ray hit is on: `childIndex` picks the child of a compound
// and is ignored for other shapes. Null when the index is out of range.
ColliderEntry* colliderAt(const btCollisionObject& object, int childIndex);

// Keeps pairs the rules reject out of the broad phase.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Checks the rules again in every step, since joints come and go after pairs form, and
// hands trigger pairs to the overlap test.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType query) override;

    // The trigger pairs that overlapped since the list was last cleared.
    std::vector<TriggerOverlap>& triggerOverlaps() { return triggerOverlaps_; }

private:
    std::vector<TriggerOverlap> triggerOverlaps_;
};

// Bullet's world, but an empty body keeps the bounds it had: its bounds can only give
// pairs the rules reject, and walkers whose limbs are out of the physics are most of a
// level's moving bodies.
class FilteringWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    // For ray casts between steps: the bounds of what the last step moved, the awake
    // dynamic bodies (kinematic ones and triggers were placed before the step's own
    // bounds pass), taken in Bullet's order, which is the order pairs are found in.
    void updateBoundsOfMovedBodies();
};

// Makes each new contact point combine the two colliders' materials, or stops it.
// Bullet keeps the hook process-wide; the engine context's physics slot holds it.
void installMaterialCallback();
void removeMaterialCallback();

}  // namespace greenlight::physics::detail
