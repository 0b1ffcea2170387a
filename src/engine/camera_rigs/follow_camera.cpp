#include "engine/camera_rigs/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/scene/drawn_pose.hpp"

namespace greenlight {

namespace follow {

float smoothing(float rate, float dt) { return rate > 0 && dt > 0 ? 1.0f - std::exp(-rate * dt) : 0.0f; }

float heading(Vec3 forward, float fallback) {
    const Vec3 flat{forward.x, 0, forward.z};
    if (flat.sqrLength() < 0.01f) return fallback;
    return std::atan2(flat.x, flat.z) * kRadToDeg;
}

float approachAngle(float from, float to, float t) {
    const float delta = std::remainder(to - from, 360.0f);
    return from + delta * t;
}

}  // namespace follow

namespace {

// The ground under `at`, if a ray down from above finds anything but the target's own
// colliders (the car seen from behind can be under the ray in a tight turn).
bool groundBelow(Scene& scene, Vec3 at, float from, const Transform& target, float& groundY) {
    PhysicsWorld* world = scene.findService<PhysicsWorld>();
    RaycastHit hit;
    if (!world || !world->raycast({at.x, from, at.z}, Vec3::down(), 200.0f, hit)) return false;
    const SceneObject* object = hit.object.get();
    const Transform* root = &target;
    while (root->parent()) root = root->parent();
    if (object && object->transform().isChildOf(*root)) return false;
    groundY = hit.point.y;
    return true;
}

}  // namespace

void FollowCamera::onEnable() { placed_ = false; }

void FollowCamera::lateUpdate() { follow(Time::deltaTime()); }

void FollowCamera::follow(float dt) {
    const Transform* aim = target.get();
    if (!aim) return;
    const DrawOffset drawn = drawOffset(aim->object(), currentStepFraction());
    const Vec3 targetPosition = drawn.apply(aim->position());
    const Vec3 targetForward = drawn.apply(aim->rotation()) * Vec3::forward();

    const float targetHeading = follow::heading(targetForward, heading_);
    if (!placed_) {
        heading_ = targetHeading;
        height_ = targetPosition.y + height;
        placed_ = true;
    } else {
        heading_ = follow::approachAngle(heading_, targetHeading, follow::smoothing(headingSmoothing, dt));
        height_ = lerp(height_, targetPosition.y + height, follow::smoothing(heightSmoothing, dt));
    }
    heading_ = std::remainder(heading_, 360.0f);

    const Quat swing = Quat::angleAxis(heading_, Vec3::up());
    const Vec3 back = swing * Vec3{0, 0, -distance};
    Vec3 position{targetPosition.x + back.x, height_, targetPosition.z + back.z};
    float groundY = 0;
    const float rayFrom = std::max(position.y, targetPosition.y) + 2.0f;
    if (groundBelow(scene(), position, rayFrom, *aim, groundY))
        position.y = std::max(position.y, groundY + groundClearance);

    const Vec3 lookAt = targetPosition + Vec3::up() * aimHeight + swing * Vec3{0, 0, lookAhead};
    transform().setPositionAndRotation(position, Quat::lookRotation(lookAt - position));
}

void FollowCamera::reflect(TypeBuilder<FollowCamera>& t) {
    t.field("target", &FollowCamera::target)
        .required()
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookAhead", &FollowCamera::lookAhead)
        .field("aimHeight", &FollowCamera::aimHeight)
        .field("headingSmoothing", &FollowCamera::headingSmoothing)
        .field("heightSmoothing", &FollowCamera::heightSmoothing)
        .field("groundClearance", &FollowCamera::groundClearance);
}

}  // namespace greenlight
