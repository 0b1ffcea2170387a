// Making a configurable joint once both of its bodies are in the world.

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/joint_settings.hpp"
#include "engine/physics/detail/world_impl.hpp"

namespace greenlight {

using physics::detail::BodyEntry;
using physics::detail::fromBt;
using physics::detail::Internals;
using physics::detail::JointEntry;
using physics::detail::objectPose;
using physics::detail::toBt;

namespace {

// Looks only at the object's own components, not its parents. An entry exists from addBody on,
// before Bullet has the body, so the caller still has to check inWorld.
BodyEntry* bodyInWorldOn(const SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* rb = dynamic_cast<RigidBody*>(c.get()))
            if (BodyEntry* entry = Internals::entry(*rb)) return entry;
    return nullptr;
}

// A joint without a constraint is tried again at later syncs, so the flag keeps the log from
// filling. One flag serves both messages: after the first, the other stays silent too.
void reportOnce(JointEntry& joint, const std::string& message) {
    if (joint.reportedProblem) return;
    joint.reportedProblem = true;
    logError(message, &joint.component->object());
}

}  // namespace

void PhysicsWorld::Impl::buildJoint(JointEntry& j) {
    ConfigurableJoint& cj = *j.component;
    BodyEntry* a = bodyInWorldOn(cj.object());
    if (!a) {
        // A RigidBody that has no entry yet is not reported, as it may still join.
        if (!cj.getComponent<RigidBody>())
            reportOnce(j, "ConfigurableJoint: no RigidBody on its object, so it joins nothing");
        return;
    }
    if (!a->inWorld) return;
    RigidBody* other = cj.connectedBody.get();
    // The connected body left the world and the pointer now reads null. Without this return the
    // joint would be pinned to the world instead.
    if (!other && j.connectedLost) return;
    BodyEntry* b = nullptr;
    if (other) {
        b = Internals::entry(*other);
        if (!b || !b->inWorld) return;  // waits for the connected body to join
        if (b == a) {
            reportOnce(j, "ConfigurableJoint: connectedBody is its own RigidBody, so it joins nothing");
            return;
        }
    }
    j.connectedLost = false;

    // Joint frames in object space; the connected side starts where this side is.
    const Transform& ta = cj.transform();
    // objectPose carries no scale, so the anchor is scaled here: an anchor of (0, 1, 0) at scale 2
    // sits 2 units up.
    btTransform frameA(physics::detail::jointBasis(cj.axis, cj.secondaryAxis),
                       toBt(scale(cj.anchor, ta.lossyScale())));
    btTransform worldFrame = toBt(objectPose(cj.object())) * frameA;
    btTransform frameB;
    if (b) {
        const Transform& tb = other->transform();
        if (cj.autoConfigureConnectedAnchor)
            cj.connectedAnchor = tb.inverseTransformPoint(fromBt(worldFrame.getOrigin()));
        // The rotation comes from how the two objects stand now, which makes that the joint's rest
        // orientation. Only the origin is then replaced by the connected anchor.
        frameB = toBt(objectPose(other->object())).inverse() * worldFrame;
        frameB.setOrigin(toBt(scale(cj.connectedAnchor, tb.lossyScale())));
    } else {
        // With no connected body the anchor and frame B are in world space.
        if (cj.autoConfigureConnectedAnchor) cj.connectedAnchor = fromBt(worldFrame.getOrigin());
        frameB = worldFrame;
        frameB.setOrigin(toBt(cj.connectedAnchor));
    }
    j.frameInObjectA = frameA;
    j.frameInObjectB = frameB;
    j.a = a;
    j.b = b;

    // Bullet wants frames relative to the centre of mass. An anchor 1 unit above the object's
    // origin, with an unturned centre 0.25 above it, ends up at 0.75.
    btTransform inA = a->comFrame.inverse() * frameA;
    btTransform inB = b ? b->comFrame.inverse() * frameB : frameB;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, bodyB, inA, inB, RO_XYZ);
    // removeBody releases joints through these lists, so both ends must know the joint.
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    world->addConstraint(j.constraint.get(), true);  // true: the two bodies stop colliding

    // Pairs that formed before the joint would keep their contacts: drop them.
    if (b) {
        btOverlappingPairCache* cache = world->getBroadphase()->getOverlappingPairCache();
        auto objectsOf = [](BodyEntry& e) {
            // Solids share the body's one object through its compound, but each trigger has its
            // own.
            std::vector<btCollisionObject*> out{e.body.get()};
            for (auto* t : e.triggers)
                if (t->object) out.push_back(t->object.get());
            return out;
        };
        for (btCollisionObject* oa : objectsOf(*a))
            for (btCollisionObject* ob : objectsOf(*b))
                if (oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
                    cache->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(),
                                                 dispatcher.get());
    }

    // Taken after connectedAnchor is filled in, so that it matches what reconcile will read; a
    // difference there makes the joint be built anew.
    j.frameSettings = physics::detail::frameSettingsOf(cj);
    physics::detail::applyAxisSettings(j);
}

}  // namespace greenlight
