#include "autopilot/motion_forecast.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "helpers/constant_rotator.hpp"
#include "helpers/sine_mover.hpp"
#include "helpers/sine_rotator.hpp"

namespace greenlight {

namespace {

bool hasHelper(const SceneObject& o) {
    return o.getComponent<SineMover>() || o.getComponent<SineRotator>() || o.getComponent<ConstantRotator>();
}

const RigidBody* freeBody(const SceneObject& o) {
    const RigidBody* body = o.getComponent<RigidBody>();
    return body && !body->isKinematic && body->isActiveAndEnabled() ? body : nullptr;
}

// One transform's own pose `seconds` from now.
Pose localPoseAfter(const Transform& t, float seconds) {
    const SceneObject& o = t.object();
    Pose pose{t.localPosition(), t.localRotation()};
    if (const auto* mover = o.getComponent<SineMover>(); mover && mover->isActiveAndEnabled())
        pose.position = mover->localPositionAfter(seconds);
    if (const auto* swing = o.getComponent<SineRotator>(); swing && swing->isActiveAndEnabled())
        pose.rotation = swing->localRotationAfter(seconds);
    else if (const auto* spin = o.getComponent<ConstantRotator>(); spin && spin->isActiveAndEnabled())
        pose.rotation = spin->localRotationAfter(seconds);
    return pose;
}

}  // namespace

bool moves(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (hasHelper(t->object()) || freeBody(t->object())) return true;
    return false;
}

Pose forecast(const SceneObject& object, Vec3 local, float seconds) {
    Vec3 point = local;
    Quat rotation = Quat::identity();
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // A free body goes on the way it is going; what is above it does not carry it.
        if (const RigidBody* body = freeBody(t->object())) {
            const Vec3 world = t->transformPoint(point);
            return {world + body->velocity() * seconds, t->rotation() * rotation};
        }
        const Pose pose = localPoseAfter(*t, seconds);
        const Vec3 scale = t->localScale();
        point = pose.position + pose.rotation * Vec3{point.x * scale.x, point.y * scale.y, point.z * scale.z};
        rotation = pose.rotation * rotation;
    }
    return {point, rotation};
}

}  // namespace greenlight
