#include "engine/physics/rigid_body.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/detail/body_frames.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/world_impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace greenlight {

using physics::detail::fromBt;
using physics::detail::toBt;

void RigidBody::onEnable() { scene().service<PhysicsWorld>().impl_->addBody(*this); }

void RigidBody::onDisable() {
    if (auto* world = scene().findService<PhysicsWorld>()) world->impl_->removeBody(*this);
}

Vec3 RigidBody::centerOfMass() const {
    if (!automaticCenterOfMass_) return centerOfMass_;
    return entry_ && entry_->body ? fromBt(entry_->naturalComFrame.getOrigin()) : Vec3::zero();
}

void RigidBody::setCenterOfMass(Vec3 local) {
    assert(local.isFinite() && "centre of mass must be finite");
    if (!automaticCenterOfMass_ && centerOfMass_ == local) return;
    automaticCenterOfMass_ = false;
    centerOfMass_ = local;
    if (entry_ && entry_->body)
        physics::detail::shiftCenterOfMass(*entry_, physics::detail::wantedComFrame(*entry_));
}

void RigidBody::resetCenterOfMass() {
    if (automaticCenterOfMass_) return;
    automaticCenterOfMass_ = true;
    if (entry_ && entry_->body) physics::detail::shiftCenterOfMass(*entry_, entry_->naturalComFrame);
}

Vec3 RigidBody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass();
}

void RigidBody::setVelocity(Vec3 v) {
    assert(v.isFinite() && "velocity must be finite");
    velocity_ = v;
    if (entry_ && entry_->body && !isKinematic) {
        entry_->body->setLinearVelocity(toBt(v));
        entry_->body->activate();
    }
}

void RigidBody::setAngularVelocity(Vec3 w) {
    assert(w.isFinite() && "angular velocity must be finite");
    angularVelocity_ = w;
    if (entry_ && entry_->body && !isKinematic) {
        entry_->body->setAngularVelocity(toBt(w));
        entry_->body->activate();
    }
}

Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
    return velocity_ + cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void RigidBody::addForce(Vec3 force) {
    assert(force.isFinite() && "a force must be finite");
    force_ += force;
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint) {
    assert(force.isFinite() && worldPoint.isFinite() && "a force and its point must be finite");
    force_ += force;
    torque_ += cross(worldPoint - worldCenterOfMass(), force);
}

void RigidBody::addTorque(Vec3 torque) {
    assert(torque.isFinite() && "a torque must be finite");
    torque_ += torque;
}

void RigidBody::addRelativeForce(Vec3 localForce) { addForce(transform().rotation() * localForce); }

void RigidBody::addRelativeTorque(Vec3 localTorque) { addTorque(transform().rotation() * localTorque); }

Pose RigidBody::interpolatedPose(float alpha) const {
    Pose now{transform().position(), transform().rotation()};
    if (!interpolation || !entry_ || !entry_->hasPrevious || now != entry_->current) return now;
    float t = std::clamp(alpha, 0.0f, 1.0f);
    return {lerp(entry_->previous.position, entry_->current.position, t),
            Quat::slerp(entry_->previous.rotation, entry_->current.rotation, t)};
}

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    t.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("interpolation", &RigidBody::interpolation)
        .field("collisionDetection", &RigidBody::collisionDetection)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity)
        .field("automaticCenterOfMass", &RigidBody::automaticCenterOfMass_)
        .field("centerOfMass", &RigidBody::centerOfMass_);
}

}  // namespace greenlight
