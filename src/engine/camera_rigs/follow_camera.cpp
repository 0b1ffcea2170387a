/*
 * Each frame lateUpdate() hands the frame time to follow(), which finds the target, eases heading
 * and height toward it and builds a camera position from them. That position is lifted off the
 * ground, pulled in toward the aim point if something blocks the view, and then turned to look at
 * the target. The functions in the follow namespace hold the arithmetic and touch no scene, while
 * heading_, height_ and reach_ carry the eased values from frame to frame. While placed_ is false,
 * heading and height are taken as they are, without easing.
 */
#include "engine/camera_rigs/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera_rigs/view_clearance.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/scene/drawn_pose.hpp"

namespace greenlight {

namespace follow {

// Exponential decay makes two half steps cover the same share as one whole step. At rate 3.5 and
// dt 0.02 the share is 1 - exp(-0.07), about 0.068; a rate or dt of zero or less gives 0, so the
// value holds still.
float smoothing(float rate, float dt) { return rate > 0 && dt > 0 ? 1.0f - std::exp(-rate * dt) : 0.0f; }

float heading(Vec3 forward, float fallback) {
    const Vec3 flat{forward.x, 0, forward.z};
    if (flat.sqrLength() < 0.01f) return fallback;
    return std::atan2(flat.x, flat.z) * kRadToDeg;
}

float approachAngle(float from, float to, float t) {
    // remainder() keeps the difference within -180 to 180: from 170 to -170 it is 20, not -340, so
    // t = 0.5 gives 180. The sum is not wrapped here; follow() does that.
    const float delta = std::remainder(to - from, 360.0f);
    return from + delta * t;
}

float pulledReach(float reach, float clear, float t) {
    return clear < reach ? clear : reach + (clear - reach) * t;
}

}  // namespace follow

namespace {

// Climbs to the topmost parent first, so that parts beside the target in the hierarchy count as
// its own too, not just those below it.
bool partOf(const RaycastHit& hit, const Transform& target) {
    const SceneObject* object = hit.object.get();
    const Transform* root = &target;
    while (root->parent()) root = root->parent();
    return object && object->transform().isChildOf(*root);
}

// The ground under `at`, if a ray down from above finds anything but the target's own
// colliders (the car seen from behind can be under the ray in a tight turn).
bool groundBelow(Scene& scene, Vec3 at, float from, const Transform& target, float& groundY) {
    PhysicsWorld* world = scene.findService<PhysicsWorld>();
    RaycastHit hit;
    if (!world || !world->raycast({at.x, from, at.z}, Vec3::down(), 200.0f, hit)) return false;
    // No second ray is cast beneath the target's part, so the caller leaves the camera's height as
    // it is for this frame.
    if (partOf(hit, target)) return false;
    groundY = hit.point.y;
    return true;
}

}  // namespace

void FollowCamera::awake() {
    if (!target && targetTag.empty())
        logError("FollowCamera: neither target nor targetTag is set; the camera stays where it is",
                 &object());
}

void FollowCamera::onEnable() {
    placed_ = false;
    reach_ = 1;
}

void FollowCamera::lateUpdate() { follow(Time::deltaTime()); }

void FollowCamera::follow(float dt) {
    if (!target && !targetTag.empty()) {
        if (SceneObject* tagged = scene().findWithTag(targetTag)) {
            target = &tagged->transform();
            placed_ = false;  // straight behind the new target, not a swing across the scene
        }
    }
    const Transform* aim = target.get();
    if (!aim) return;
    const DrawOffset drawn = drawOffset(aim->object(), currentStepFraction());
    const Vec3 targetPosition = drawn.apply(aim->position());
    const Vec3 targetForward = drawn.apply(aim->rotation()) * Vec3::forward();

    // The current heading_ is the fallback, so a target pointing straight up or down leaves the
    // swing where it was.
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

    const Vec2 screenSize = screen::size();
    const bool upright = screenSize.y > screenSize.x;
    const float pullBack = upright ? portraitPullBack : 1.0f;
    const Quat swing = Quat::angleAxis(heading_, Vec3::up());
    const Vec3 back = swing * Vec3{0, 0, -distance * pullBack};
    // Only the height above the target is scaled: 2.6 metres above it with a portraitPullBack of
    // 1.5 becomes 3.9, wherever the target stands in the world.
    Vec3 position{targetPosition.x + back.x, targetPosition.y + (height_ - targetPosition.y) * pullBack,
                  targetPosition.z + back.z};
    float groundY = 0;
    // Starting 2 metres above the higher of camera and target lets the ray find ground that lies
    // above the camera, as behind a car going downhill.
    const float rayFrom = std::max(position.y, targetPosition.y) + 2.0f;
    if (groundBelow(scene(), position, rayFrom, *aim, groundY))
        position.y = std::max(position.y, groundY + groundClearance);

    // In front of whatever blocks the view from the car, a little short of it.
    const Vec3 eye = targetPosition + Vec3::up() * aimHeight;
    const float away = (position - eye).length();
    if (away > minimumDistance) {
        const float share = clearShareOfView(scene(), eye, position, *aim);
        // Stops 0.4 metres short of the obstacle, but no nearer than minimumDistance. With away =
        // 7 and a hit at 3.5 metres, share is 0.5 and clear is 0.5 - 0.057 = 0.443, about 3.1
        // metres out.
        const float clear = share < 1 ? std::max(share - 0.4f / away, minimumDistance / away) : 1.0f;
        reach_ = follow::pulledReach(reach_, clear, follow::smoothing(pullOutSmoothing, dt));
        position = eye + (position - eye) * reach_;
    }

    const Vec3 lookAt =
        upright ? targetPosition : targetPosition + Vec3::up() * aimHeight + swing * Vec3{0, 0, lookAhead};
    transform().setPositionAndRotation(position, Quat::lookRotation(lookAt - position));
}

void FollowCamera::reflect(TypeBuilder<FollowCamera>& t) {
    t.field("target", &FollowCamera::target)
        .field("targetTag", &FollowCamera::targetTag)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookAhead", &FollowCamera::lookAhead)
        .field("aimHeight", &FollowCamera::aimHeight)
        .field("headingSmoothing", &FollowCamera::headingSmoothing)
        .field("heightSmoothing", &FollowCamera::heightSmoothing)
        .field("groundClearance", &FollowCamera::groundClearance)
        .field("minimumDistance", &FollowCamera::minimumDistance)
        .field("pullOutSmoothing", &FollowCamera::pullOutSmoothing)
        .field("portraitPullBack", &FollowCamera::portraitPullBack);
}

}  // namespace greenlight
