/*
 * Forecasts where points fixed to an object will be some seconds from now. The ForecastChain
 * constructor walks up the parents once and stores a link for each, stopping at the first free
 * rigid body. forecast() then carries the points through those links, innermost first, and ends in
 * world space. The chain keeps raw pointers, so it must not outlive the objects it was built from.
 */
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

template <class T>
const T* whileOn(const SceneObject& o) {
    const T* c = o.getComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

}  // namespace

// A helper counts here even while switched off, whereas the chain takes only active ones and
// otherwise keeps the present local pose.
bool moves(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (hasHelper(t->object()) || freeBody(t->object())) return true;
    return false;
}

Pose forecast(const SceneObject& object, Vec3 local, float seconds) {
    Pose out;
    ForecastChain(object).forecast(&local, &out, 1, seconds);
    return out;
}

ForecastChain::ForecastChain(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const SceneObject& o = t->object();
        // A free body goes on the way it is going; what is above it does not carry it.
        if (const RigidBody* body = freeBody(o)) {
            // The body's own transform gets no link, since forecast() applies its whole world pose
            // at the end.
            bodyAt_ = t;
            body_ = body;
            return;
        }
        links_.push_back({t, whileOn<SineMover>(o), whileOn<SineRotator>(o), whileOn<ConstantRotator>(o)});
    }
}

void ForecastChain::forecast(const Vec3* local, Pose* out, std::size_t count, float seconds) const {
    for (std::size_t i = 0; i < count; ++i) out[i] = {local[i], Quat::identity()};
    for (const Link& link : links_) {
        // The transform's own pose `seconds` from now.
        const Transform& t = *link.transform;
        Pose pose{t.localPosition(), t.localRotation()};
        if (link.mover) pose.position = link.mover->localPositionAfter(seconds);
        // With both rotators active, the swing wins and the spin is ignored.
        if (link.swing)
            pose.rotation = link.swing->localRotationAfter(seconds);
        else if (link.spin)
            pose.rotation = link.spin->localRotationAfter(seconds);
        const Vec3 scale = t.localScale();
        // Scale, then rotate, then shift: unrotated, x = 1 with scale 2 and position 5 becomes 7,
        // which the parent's link takes as its local point.
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 point = out[i].position;
            out[i].position =
                pose.position + pose.rotation * Vec3{point.x * scale.x, point.y * scale.y, point.z * scale.z};
            out[i].rotation = pose.rotation * out[i].rotation;
        }
    }
    // Without a body the last link was the root, so the points are already in world space.
    if (!body_) return;
    const Vec3 velocity = body_->velocity();
    const Quat rotation = bodyAt_->rotation();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 world = bodyAt_->transformPoint(out[i].position);
        // Straight-line motion, with gravity and turning left out: 4 units/s for 0.5 s adds 2
        // units.
        out[i] = {world + velocity * seconds, rotation * out[i].rotation};
    }
}

}  // namespace greenlight
