// Bringing Bullet in line with the components: what joined, what left, and settings
// or poses that game code changed since the last step.

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/physics/detail/body_frames.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/bullet_shapes.hpp"
#include "engine/physics/detail/joint_settings.hpp"
#include "engine/physics/detail/world_impl.hpp"

namespace greenlight {

using physics::detail::BodyEntry;
using physics::detail::ColliderEntry;
using physics::detail::fromBt;
using physics::detail::Internals;
using physics::detail::JointEntry;
using physics::detail::toBt;

namespace physics::detail {
Pose objectPose(const SceneObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}
}  // namespace physics::detail

namespace {

using physics::detail::objectPose;

constexpr float kMinimumMass = 1e-6f;  // kg; Bullet takes mass 0 for "static"
// Sweeps for continuous collision start when a body moves farther than its thinnest
// solid's inner radius in a step, with a sphere just inside that radius.
constexpr float kSweptSphereShare = 0.9f;
// Below these speeds (units/s, rad/s) for two seconds a body falls asleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

// Every Bullet object joins the same group and sees all groups; the pair filter and
// the ray callbacks decide who meets whom.
constexpr int kGroup = 1;
constexpr int kMask = -1;

// The nearest rigid body in the world on the collider's object or above it.
BodyEntry* findOwner(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& c : t->object().components()) {
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
                if (BodyEntry* entry = Internals::entry(*rb)) return entry;
        }
    }
    return nullptr;
}

// The collider shape's pose in its body's object space, built from local values only
// so that a body moving through the world does not make it drift by rounding.
Pose relativePose(const Collider& collider, const BodyEntry& owner) {
    const Transform* bodyTransform = &owner.component->transform();
    Vec3 p = collider.center;
    Quat q = Quat::identity();
    const Transform* t = &collider.transform();
    for (; t && t != bodyTransform; t = t->parent()) {
        p = t->localRotation() * scale(t->localScale(), p) + t->localPosition();
        q = t->localRotation() * q;
    }
    if (!t) {  // no longer below its body: go through the world
        Pose body = objectPose(owner.component->object());
        Pose world = collider.worldPose();
        Quat inv = body.rotation.inverse();
        return {inv * (world.position - body.position), inv * world.rotation};
    }
    return {scale(bodyTransform->lossyScale(), p), q};
}

Pose currentPose(const ColliderEntry& c) {
    return c.owner ? relativePose(*c.component, *c.owner) : c.component->worldPose();
}

void insertById(std::vector<ColliderEntry*>& list, ColliderEntry* c) {
    auto at = std::lower_bound(list.begin(), list.end(), c, [](auto* a, auto* b) { return a->id < b->id; });
    list.insert(at, c);
}

}  // namespace

// Takes a collider out of its Bullet form so that it is built again.
void PhysicsWorld::Impl::unbuild(ColliderEntry& c) {
    if (c.object) {
        wakeTouching(*c.object);
        world->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (c.owner && c.built) {
        std::erase(c.owner->solids, &c);
        std::erase(c.owner->triggers, &c);
        if (!c.trigger) c.owner->shapeDirty = true;
    }
    c.built = false;
}

void PhysicsWorld::Impl::wakeTouching(const btCollisionObject& object) {
    const btCollisionObject* const one = &object;
    wakeTouching(std::span(&one, 1));
}

void PhysicsWorld::Impl::wakeTouching(std::span<const btCollisionObject* const> objects) {
    if (objects.empty()) return;
    const auto listed = [&](const btCollisionObject* o) {
        return std::binary_search(objects.begin(), objects.end(), o);
    };
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (listed(m->getBody0())) const_cast<btCollisionObject*>(m->getBody1())->activate();
        if (listed(m->getBody1())) const_cast<btCollisionObject*>(m->getBody0())->activate();
    }
}

void PhysicsWorld::Impl::replaceShape(ColliderEntry& c) {
    if (c.shape) retiredShapes.push_back(std::move(c.shape));
    c.shape = physics::detail::makeShape(c.definition);
    c.shape->setUserPointer(&c);
}

void PhysicsWorld::Impl::attach(ColliderEntry& c) {
    c.attachDirty = false;
    BodyEntry* owner = findOwner(*c.component);
    if (owner == c.owner && c.built) return;
    unbuild(c);
    c.owner = owner;
}

// Gives a collider that is not yet built its place: a child of its body's compound, or
// an object of its own.
void PhysicsWorld::Impl::buildStandalone(ColliderEntry& c) {
    replaceShape(c);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c);
    c.object->setUserIndex(physics::detail::kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!c.owner) flags |= btCollisionObject::CF_STATIC_OBJECT;
    c.object->setCollisionFlags(flags);
    if (c.owner) {
        c.object->setWorldTransform(toBt(objectPose(c.owner->component->object())) * toBt(c.pose));
    } else {
        c.object->setWorldTransform(toBt(c.pose));
    }
    // Static solids sleep: nothing moves them but a pose change, which updates their
    // bounds by hand. Triggers stay awake so that a sleeping body inside keeps reporting.
    c.object->forceActivationState(c.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world->addCollisionObject(c.object.get(), kGroup, kMask);
}

void PhysicsWorld::Impl::placeBodyAtObject(BodyEntry& b) {
    Pose pose = objectPose(b.component->object());
    btTransform t = toBt(pose) * b.comFrame;
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.motion->setWorldTransform(t);
    b.lastWritten = b.previous = b.current = pose;
    b.hasPrevious = false;
}

void PhysicsWorld::Impl::rebuildBody(BodyEntry& b) {
    b.shapeDirty = false;
    RigidBody& rb = *b.component;
    bool existed = b.body != nullptr;
    btVector3 oldCentre = b.comFrame.getOrigin();  // object space
    if (b.inWorld) {
        wakeTouching(*b.body);
        world->removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    // Children first placed in object space, for the mass properties.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    std::vector<btScalar> masses;
    float totalVolume = 0;
    b.innerRadius = 0;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderEntry& c = *b.solids[i];
        replaceShape(c);
        c.childIndex = static_cast<int>(i);
        compound->addChildShape(toBt(c.pose), c.shape.get());
        float volume = physics::shapeVolume(c.definition);
        masses.push_back(volume);
        totalVolume += volume;
        float inner = physics::innerRadius(c.definition);
        b.innerRadius = i == 0 ? inner : std::min(b.innerRadius, inner);
    }
    float mass = std::max(rb.mass, kMinimumMass);
    if (b.solids.empty()) {
        b.naturalComFrame.setIdentity();
        b.inertiaPerKg = btVector3(0.1f, 0.1f, 0.1f);  // a ball of 1 unit across
    } else {
        // Mass follows volume; solids of no volume share it evenly.
        for (btScalar& m : masses) m = totalVolume > 0 ? mass * m / totalVolume : mass / masses.size();
        btVector3 inertia;
        compound->calculatePrincipalAxisTransform(masses.data(), b.naturalComFrame, inertia);
        b.inertiaPerKg = inertia / mass;
        btScalar floor = 1e-4f * b.inertiaPerKg.length() + 1e-9f;  // flat shapes still turn sanely
        b.inertiaPerKg.setMax(btVector3(floor, floor, floor));
    }

    if (!existed) {
        b.motion = std::make_unique<btDefaultMotionState>();
        btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), compound.get(),
                                                      b.inertiaPerKg * mass);
        info.m_linearDamping = 0;  // our drag law acts after the step instead
        info.m_angularDamping = 0;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(physics::detail::kBodyObject);
        b.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        b.body->setLinearVelocity(toBt(Internals::velocity(rb)));
        b.body->setAngularVelocity(toBt(Internals::angularVelocity(rb)));
    } else {
        b.body->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);
    b.comFrame = physics::detail::wantedComFrame(b);
    physics::detail::placeCompoundChildren(b);

    placeBodyAtObject(b);
    if (existed) {
        // The centre may have moved within the body: it takes the velocity of the
        // material point now there, so the body's motion goes on unchanged.
        btVector3 shift =
            quatRotate(toBt(objectPose(rb.object()).rotation), b.comFrame.getOrigin() - oldCentre);
        b.body->setLinearVelocity(b.body->getLinearVelocity() + b.body->getAngularVelocity().cross(shift));
    }
    b.appliedMass = -1;  // everything is applied afresh
    applyBodySettings(b);
    world->addRigidBody(b.body.get(), kGroup, kMask);
    b.inWorld = true;
    for (JointEntry* joint : b.joints) physics::detail::updateJointFrames(*joint);
}

void PhysicsWorld::Impl::applyBodySettings(BodyEntry& b) {
    RigidBody& rb = *b.component;
    btRigidBody& body = *b.body;
    bool fresh = b.appliedMass < 0;
    float mass = std::max(rb.mass, kMinimumMass);
    bool kindChanged = fresh || rb.isKinematic != b.appliedKinematic;
    bool readd = kindChanged && b.inWorld;  // the pair filter must see the new kind
    if (readd) {
        wakeTouching(body);
        world->removeRigidBody(&body);
    }

    if (kindChanged) {
        int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (rb.isKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        body.setCollisionFlags(flags);
        b.appliedKinematic = rb.isKinematic;
    }
    if (kindChanged || mass != b.appliedMass) {
        if (rb.isKinematic)
            body.setMassProps(0, btVector3(0, 0, 0));
        else
            body.setMassProps(mass, b.inertiaPerKg * mass);
        body.updateInertiaTensor();
        b.appliedMass = mass;
    }
    if (kindChanged || rb.useGravity != b.appliedGravity) {
        int flags = body.getFlags();
        body.setFlags(rb.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity ? toBt(appliedGravity) : btVector3(0, 0, 0));
        b.appliedGravity = rb.useGravity;
        body.activate();
    }
    if (kindChanged || rb.collisionDetection != b.appliedDetection) {
        bool sweep =
            rb.collisionDetection == CollisionDetection::Continuous && !rb.isKinematic && b.innerRadius > 0;
        body.setCcdMotionThreshold(sweep ? b.innerRadius : 0);
        body.setCcdSweptSphereRadius(sweep ? kSweptSphereShare * b.innerRadius : 0);
        b.appliedDetection = rb.collisionDetection;
    }
    if (readd) world->addRigidBody(&body, kGroup, kMask);
}

void PhysicsWorld::Impl::reconcile() {
    for (auto& entry : colliders) {
        ColliderEntry& c = *entry;
        if (c.removed || !c.built) continue;
        c.material = c.component->material;
        if (c.component->shape() != c.definition || c.component->isTrigger != c.trigger) {
            unbuild(c);
            structureDirty = true;
            continue;
        }
        const std::uint64_t version = c.component->transform().poseVersion();
        if (version == c.poseVersion && c.component->center == c.poseCenter) continue;
        c.poseVersion = version;
        c.poseCenter = c.component->center;
        Pose pose = currentPose(c);
        if (pose == c.pose) continue;
        c.pose = pose;
        if (c.object && !c.owner) {
            c.object->setWorldTransform(toBt(pose));
            world->updateSingleAabb(c.object.get());
            movedScenery.push_back(c.object.get());  // what rests on it must feel it move
        } else if (c.owner && !c.trigger && c.owner->compound && !c.owner->shapeDirty) {
            c.owner->compound->updateChildTransform(c.childIndex, c.owner->comFrame.inverse() * toBt(pose));
        }
    }
    std::sort(movedScenery.begin(), movedScenery.end());
    wakeTouching(movedScenery);
    movedScenery.clear();
    for (auto& entry : bodies)
        if (!entry->removed && entry->body && !entry->shapeDirty) applyBodySettings(*entry);
    for (auto& entry : joints) {
        JointEntry& j = *entry;
        if (j.removed || !j.constraint) continue;
        if (physics::detail::frameSettingsOf(*j.component) != j.frameSettings) {
            releaseJoint(j);  // made again by the sync below
        } else if (physics::detail::axisSettingsOf(*j.component) != j.axisSettings) {
            physics::detail::applyAxisSettings(j);
        }
    }
    syncStructure();
}

void PhysicsWorld::Impl::syncStructure() {
    if (!structureDirty) return;
    structureDirty = false;
    for (auto& c : colliders)
        if (!c->removed && c->attachDirty) attach(*c);
    for (auto& entry : colliders) {
        ColliderEntry& c = *entry;
        if (c.removed || c.built) continue;
        c.definition = c.component->shape();
        c.trigger = c.component->isTrigger;
        c.material = c.component->material;
        c.pose = currentPose(c);
        c.built = true;
        if (!c.owner || c.trigger) {
            if (c.owner) insertById(c.owner->triggers, &c);
            buildStandalone(c);
        } else {
            insertById(c.owner->solids, &c);
            c.owner->shapeDirty = true;
        }
    }
    for (auto& b : bodies)
        if (!b->removed && b->shapeDirty) rebuildBody(*b);
    for (auto& j : joints)
        if (!j->removed && !j->constraint) buildJoint(*j);
    retiredShapes.clear();  // every compound that held them was rebuilt above
    purgeRemoved();
    sortStepOrder();
}

void PhysicsWorld::Impl::sortStepOrder() {
    stepOrder.clear();
    for (auto& b : bodies) {
        if (b->removed || !b->inWorld) continue;
        b->depth = 0;
        for (const Transform* t = b->component->transform().parent(); t; t = t->parent()) ++b->depth;
        stepOrder.push_back(b.get());
    }
    std::stable_sort(stepOrder.begin(), stepOrder.end(),
                     [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; });
}

}  // namespace greenlight
