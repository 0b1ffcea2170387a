/*
 * Keeps a body's centre-of-mass frame, its compound's children and its joints in agreement, given
 * that Bullet's body transform is the object's frame times comFrame. A shift stores the new frame
 * first, then derives children, pose, velocity and joints from it.
 */
#include "engine/physics/detail/body_frames.hpp"

#include "engine/physics/detail/bullet_convert.hpp"

namespace greenlight::physics::detail {

btTransform wantedComFrame(const BodyEntry& body) {
    const RigidBody& rb = *body.component;
    if (Internals::automaticCenterOfMass(rb)) return body.naturalComFrame;
    // A chosen centre replaces only the origin; the axes stay those of naturalComFrame.
    return btTransform(body.naturalComFrame.getBasis(), toBt(Internals::chosenCenterOfMass(rb)));
}

void placeCompoundChildren(BodyEntry& body) {
    btTransform toCom = body.comFrame.inverse();
    // Child i must belong to solids[i]. Unrotated, a centre at y = 1 puts a collider at y = 3 at
    // child height 2. Passing false leaves the bounds to the single recalculation below.
    for (std::size_t i = 0; i < body.solids.size(); ++i)
        body.compound->updateChildTransform(static_cast<int>(i), toCom * toBt(body.solids[i]->pose), false);
    body.compound->recalculateLocalAabb();
}

void shiftCenterOfMass(BodyEntry& body, const btTransform& comFrame) {
    btRigidBody& rb = *body.body;
    // Needs the old comFrame, so it must come before the assignment below, or the object would
    // jump.
    btTransform objectFrame = rb.getWorldTransform() * body.comFrame.inverse();
    btVector3 oldCentre = rb.getWorldTransform().getOrigin();

    body.comFrame = comFrame;
    placeCompoundChildren(body);
    btTransform world = objectFrame * comFrame;
    rb.setCenterOfMassTransform(world);
    rb.setInterpolationWorldTransform(world);
    if (body.motion) body.motion->setWorldTransform(world);

    // The body turns about its new centre at the same rate; the centre's velocity is
    // the velocity the material point there already had.
    btVector3 v = rb.getLinearVelocity() + rb.getAngularVelocity().cross(world.getOrigin() - oldCentre);
    // Spinning at (0, 0, 2), a centre moved by (1, 0, 0) gains (0, 2, 0).
    rb.setLinearVelocity(v);
    rb.setInterpolationLinearVelocity(v);
    Internals::velocity(*body.component) = fromBt(v);

    for (JointEntry* joint : body.joints) updateJointFrames(*joint);
}

void updateJointFrames(JointEntry& joint) {
    if (!joint.constraint) return;
    btTransform inA = joint.a->comFrame.inverse() * joint.frameInObjectA;
    // Without a second body, frameInObjectB is used unchanged, as no centre of mass applies.
    btTransform inB = joint.b ? joint.b->comFrame.inverse() * joint.frameInObjectB : joint.frameInObjectB;
    joint.constraint->setFrames(inA, inB);
}

}  // namespace greenlight::physics::detail
