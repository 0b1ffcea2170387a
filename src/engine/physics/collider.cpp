/*
 * Connects collider components to the physics world and describes their shapes to it. Enabling
 * registers a collider with the scene's PhysicsWorld and disabling removes it. Shapes and poses
 * are computed from the current fields and transform on each call, so nothing here needs
 * refreshing after a change.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/detail/world_impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace greenlight {

void Collider::onEnable() { scene().service<PhysicsWorld>().impl_->addCollider(*this); }

void Collider::onDisable() {
    // The lookup may yield null, in which case there is no world to leave.
    if (auto* world = scene().findService<PhysicsWorld>()) world->impl_->removeCollider(*this);
}

Pose Collider::worldPose() const {
    // A collider at its object's origin is where the object is, which its transform keeps.
    const Vec3 at = center == Vec3::zero() ? transform().position() : transform().transformPoint(center);
    return {at, transform().rotation()};
}

Bounds Collider::bounds() const { return physics::shapeBounds(shape(), worldPose()); }

// Null both before the world has given this collider an entry and when that entry has no owning
// body.
RigidBody* Collider::attachedRigidBody() const {
    return entry_ && entry_->owner ? entry_->owner->component : nullptr;
}

namespace {
// Units; a whole level fits well inside.
const ValidRange kLengths = ValidRange::between(0, 1e6);
}  // namespace

// Lossy scale includes the ancestors' scaling, so resizing a parent also changes the result.
physics::ShapeSpec BoxCollider::shape() const { return physics::boxShape(size, transform().lossyScale()); }

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    reflectCommon(t);
    t.field("size", &BoxCollider::size).range(kLengths);
}

physics::ShapeSpec SphereCollider::shape() const {
    return physics::sphereShape(radius, transform().lossyScale());
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    reflectCommon(t);
    t.field("radius", &SphereCollider::radius).range(kLengths);
}

physics::ShapeSpec CapsuleCollider::shape() const {
    return physics::capsuleShape(radius, height, direction, transform().lossyScale());
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    reflectCommon(t);
    // The direction is an enum, so unlike the two lengths it carries no range.
    t.field("radius", &CapsuleCollider::radius)
        .range(kLengths)
        .field("height", &CapsuleCollider::height)
        .range(kLengths)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace greenlight
