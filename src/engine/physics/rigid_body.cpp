/*
 * Takes game code's forces, velocities and centre of mass for one body, refuses vectors that are
 * not finite, and passes the rest toward the simulation. Forces and torques only add up in the
 * component's fields, while velocities and the centre of mass also go straight to the Bullet body
 * when the world's entry has one. Without an entry the setters just keep the value.
 */
#include "engine/physics/rigid_body.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/detail/body_frames.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/world_impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace greenlight {

using physics::detail::fromBt;
using physics::detail::toBt;

namespace {

std::string describe(Vec3 v) {
    char text[96];
    // A %g number takes at most 13 characters, so the text needs at most 3·13 + 6 = 45 of the 96.
    std::snprintf(text, sizeof text, "[%g, %g, %g]", v.x, v.y, v.z);
    return text;
}

}  // namespace

void RigidBody::onEnable() { scene().service<PhysicsWorld>().impl_->addBody(*this); }

void RigidBody::onDisable() {
    if (auto* world = scene().findService<PhysicsWorld>()) world->impl_->removeBody(*this);
}

Vec3 RigidBody::centerOfMass() const {
    if (!automaticCenterOfMass_) return centerOfMass_;
    // Until the entry has a Bullet body the solids' centre is not known, and the object's origin
    // stands in for it.
    return entry_ && entry_->body ? fromBt(entry_->naturalComFrame.getOrigin()) : Vec3::zero();
}

void RigidBody::setCenterOfMass(Vec3 local) {
    if (!acceptFinite(local, "centre of mass")) return;
    // Both tests are needed: while the centre is automatic, an equal stored value is not in use,
    // and the call must still pin it.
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
    // The local offset is rotated but not scaled: (0, -0.5, 0) on an unrotated object of scale 2
    // lies 0.5 units below its position.
    return transform().position() + transform().rotation() * centerOfMass();
}

void RigidBody::setVelocity(Vec3 v) {
    if (!acceptFinite(v, "velocity")) return;
    velocity_ = v;
    if (entry_ && entry_->body && !isKinematic) {
        entry_->body->setLinearVelocity(toBt(v));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the new
        // velocity would have no effect.
        entry_->body->activate();
    }
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!acceptFinite(w, "angular velocity")) return;
    angularVelocity_ = w;
    if (entry_ && entry_->body && !isKinematic) {
        entry_->body->setAngularVelocity(toBt(w));
        entry_->body->activate();
    }
}

Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
    // Adds the spin's share, ω × r: with ω = (0, 2, 0), a point 3 units along +x from the centre
    // gains 6 units/s along -z.
    return velocity_ + cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void RigidBody::addForce(Vec3 force) {
    if (!acceptFinite(force, "force")) return;
    force_ += force;
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint) {
    // Both vectors are checked before either sum changes, so a refused call never leaves a force
    // without its torque.
    if (!acceptFinite(force, "force") || !acceptFinite(worldPoint, "point of a force")) return;
    force_ += force;
    // The lever arm is measured at the time of the call. A force (0, 0, 10) applied 2 units along
    // +x from the centre adds the torque (0, -20, 0).
    torque_ += cross(worldPoint - worldCenterOfMass(), force);
}

void RigidBody::addTorque(Vec3 torque) {
    if (!acceptFinite(torque, "torque")) return;
    torque_ += torque;
}

void RigidBody::addRelativeForce(Vec3 localForce) { addForce(transform().rotation() * localForce); }

void RigidBody::addRelativeTorque(Vec3 localTorque) { addTorque(transform().rotation() * localTorque); }

bool RigidBody::acceptFinite(Vec3 value, const char* what) {
    if (value.isFinite()) return true;
    reportNonFinite(std::string("RigidBody refused a ") + what + " that is not finite (" + describe(value) +
                    "); the body keeps its motion.");
    return false;
}

void RigidBody::reportNonFinite(const std::string& problem) {
    // One flag serves all kinds of refusal: after a bad force, a bad velocity on the same body is
    // refused silently.
    if (reportedNonFinite_) return;
    reportedNonFinite_ = true;
    logError(problem + " Later problems of this kind with this body are not logged.", &object());
}

Pose RigidBody::interpolatedPose(float alpha) const {
    Pose now{transform().position(), transform().rotation()};
    // A transform that differs from the last step's pose was moved by code since, and blending
    // would hide that move.
    if (!interpolation || !entry_ || !entry_->hasPrevious || now != entry_->current) return now;
    // Clamping keeps the drawn pose between the two steps: from x = 2 to x = 4, alpha 0.25 gives
    // 2.5 and alpha 1.3 gives 4.
    float t = std::clamp(alpha, 0.0f, 1.0f);
    return {lerp(entry_->previous.position, entry_->current.position, t),
            Quat::slerp(entry_->previous.rotation, entry_->current.rotation, t)};
}

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    // Heavier than a loaded truck or lighter than a gram is a typing mistake; Bullet
    // takes mass 0 for an immovable body.
    t.field("mass", &RigidBody::mass)
        .range(ValidRange::above(0, 1e6))
        .field("drag", &RigidBody::drag)
        .range(ValidRange::between(0, 1e4))
        .field("angularDrag", &RigidBody::angularDrag)
        .range(ValidRange::between(0, 1e4))
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("interpolation", &RigidBody::interpolation)
        .field("collisionDetection", &RigidBody::collisionDetection)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity)
        .range(ValidRange::between(0, 1e4))
        .field("automaticCenterOfMass", &RigidBody::automaticCenterOfMass_)
        .field("centerOfMass", &RigidBody::centerOfMass_);
}

}  // namespace greenlight
