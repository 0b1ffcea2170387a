/*
 * Walks the scene's active objects and turns each enabled collider into one debug outline,
 * coloured by its role and shaped by its concrete type. Nothing is kept between calls, so the
 * outlines show the poses of the moment.
 */
#include "engine/app/collider_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/debug_draw.hpp"

namespace greenlight {

void gatherColliderOutlines(const Scene& scene, DebugDraw& out) {
    constexpr Color kStatic{0.3f, 1.0f, 0.4f, 1}, kBody{1.0f, 0.6f, 0.15f, 1}, kTrigger{0.2f, 0.9f, 1.0f, 1};
    for (const auto& object : scene.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        for (const Collider* collider : object->getComponents<Collider>()) {
            if (!collider->enabled()) continue;
            // The trigger test comes first, so a trigger volume on a body is still cyan.
            const Color color = collider->isTrigger                         ? kTrigger
                                : object->getComponentInParent<RigidBody>() ? kBody
                                                                            : kStatic;
            const Pose pose = collider->worldPose();
            const Vec3 scale = object->transform().lossyScale();
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                out.wireBox(pose.position, greenlight::scale(box->size, scale), color, pose.rotation);
            } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
                // A sphere stays a sphere under uneven scale by taking the largest factor: scale
                // (1, −2, 0.5) and radius 0.5 draw a radius of 1.
                const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
                out.wireSphere(pose.position, sphere->radius * s, color);
            } else {
                // Other shapes show only their bounds, passed without a rotation.
                const Bounds b = collider->bounds();
                out.wireBox(b.center, b.size(), color);
            }
        }
    }
}

}  // namespace greenlight
