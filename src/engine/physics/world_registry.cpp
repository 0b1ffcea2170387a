// Components joining and leaving the world. Joining only records the entry; Bullet
// objects are made at the next structural sync, so that a component added in code can
// have its fields set first. Leaving takes the Bullet objects out at once.

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/physics/detail/world_impl.hpp"

namespace greenlight {

using physics::detail::BodyEntry;
using physics::detail::ColliderEntry;
using physics::detail::Internals;
using physics::detail::JointEntry;

namespace {

// Colliders at and below `object` that have joined the world.
void markCollidersForAttach(const SceneObject& object) {
    // This only marks. At the next sync attach looks up the nearest body again, and a built
    // collider whose owner is unchanged stays as it is.
    for (Collider* c : object.getComponentsInChildren<Collider>(true))
        if (ColliderEntry* entry = Internals::entry(*c)) entry->attachDirty = true;
}

}  // namespace

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    auto entry = std::make_unique<BodyEntry>();
    entry->component = &rb;
    // Bodies, colliders and joints share one rising counter, so appending keeps each list in id
    // order, which findCollider's binary search relies on.
    entry->id = nextId++;
    for (const Transform* t = rb.transform().parent(); t; t = t->parent()) ++entry->depth;
    Internals::entry(rb) = entry.get();
    bodies.push_back(std::move(entry));
    markCollidersForAttach(rb.object());
    structureDirty = true;
}

void PhysicsWorld::Impl::removeBody(RigidBody& rb) {
    BodyEntry* entry = Internals::entry(rb);
    if (!entry) return;
    // Must come before the release below, which clears j->b. Only joints that had this body as
    // their connected side are marked.
    for (JointEntry* j : entry->joints)
        if (j->b == entry) j->connectedLost = true;
    while (!entry->joints.empty()) releaseJoint(*entry->joints.back());
    if (entry->inWorld) {
        // Neighbours are found through the contact manifolds, so they are woken while the body is
        // still in the world.
        wakeTouching(*entry->body);
        world->removeRigidBody(entry->body.get());
    }
    entry->inWorld = false;
    entry->removed = true;
    // These colliders keep pointing at the entry until the next sync, where attach finds them a
    // new owner before purgeRemoved frees it.
    for (ColliderEntry* c : entry->solids) c->attachDirty = true;
    for (ColliderEntry* c : entry->triggers) c->attachDirty = true;
    Internals::entry(rb) = nullptr;
    structureDirty = true;
}

void PhysicsWorld::Impl::addCollider(Collider& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->component = &collider;
    entry->id = nextId++;
    Internals::entry(collider) = entry.get();
    colliders.push_back(std::move(entry));
    structureDirty = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& collider) {
    ColliderEntry* entry = Internals::entry(collider);
    if (!entry) return;
    // Only triggers and colliders without a body have an object of their own. A body's solid stays
    // in the compound until rebuildBody replaces it, hence shapeDirty below.
    if (entry->object) {
        wakeTouching(*entry->object);
        world->removeCollisionObject(entry->object.get());
    }
    if (BodyEntry* owner = entry->owner) {
        std::erase(owner->solids, entry);
        std::erase(owner->triggers, entry);
        if (!entry->trigger) owner->shapeDirty = true;
    }
    entry->owner = nullptr;
    entry->removed = true;
    Internals::entry(collider) = nullptr;
    structureDirty = true;
}

void PhysicsWorld::Impl::addJoint(ConfigurableJoint& joint) {
    auto entry = std::make_unique<JointEntry>();
    entry->component = &joint;
    entry->id = nextId++;
    Internals::entry(joint) = entry.get();
    joints.push_back(std::move(entry));
    structureDirty = true;
}

void PhysicsWorld::Impl::removeJoint(ConfigurableJoint& joint) {
    JointEntry* entry = Internals::entry(joint);
    if (!entry) return;
    releaseJoint(*entry);
    entry->removed = true;
    Internals::entry(joint) = nullptr;
    structureDirty = true;
}

// The entry itself stays, and with no constraint it is built again at the next sync unless it is
// marked removed.
void PhysicsWorld::Impl::releaseJoint(JointEntry& joint) {
    if (joint.constraint) {
        // The world keeps a plain pointer to the constraint, so it has to let go before the
        // constraint is destroyed.
        world->removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    for (BodyEntry* body : {joint.a, joint.b})
        if (body) std::erase(body->joints, &joint);
    joint.a = joint.b = nullptr;
    joint.frameSettings = {};
    structureDirty = true;
}

void PhysicsWorld::Impl::purgeRemoved() {
    // dispatchContacts holds plain pointers to entries while hooks run, and a hook may trigger a
    // sync, for instance by a ray cast. Removed entries then wait for a later purge.
    if (dispatching) return;
    std::erase_if(joints, [](const auto& j) { return j->removed; });
    std::erase_if(colliders, [](const auto& c) { return c->removed; });
    std::erase_if(bodies, [](const auto& b) { return b->removed; });
}

}  // namespace greenlight
