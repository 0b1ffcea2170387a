/*
 * Casts a ray from the subject toward the camera, steps past the subject's own colliders until it
 * meets something else, and returns the distance covered as a share of the whole way.
 */
#include "engine/camera_rigs/view_clearance.hpp"

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace greenlight {
namespace {

bool partOf(const RaycastHit& hit, const Transform& subject) {
    const SceneObject* object = hit.object.get();
    const Transform* root = &subject;
    while (root->parent()) root = root->parent();
    return object && object->transform().isChildOf(*root);
}

}  // namespace

float clearShareOfView(Scene& scene, Vec3 from, Vec3 to, const Transform& subject) {
    PhysicsWorld* world = scene.findService<PhysicsWorld>();
    const float length = (to - from).length();
    if (!world || length < 1e-3f) return 1;
    const Vec3 direction = (to - from) * (1 / length);
    float travelled = 0;
    for (int hops = 0; hops < 4; ++hops) {  // on past the subject's own parts
        RaycastHit hit;
        if (!world->raycast(from + direction * travelled, direction, length - travelled, hit)) return 1;
        travelled += hit.distance;
        if (!partOf(hit, subject)) return travelled / length;
        // Starts the next ray 5 centimetres beyond this hit, so that it does not meet the same
        // surface again. After four hits in a row on the subject itself, the view counts as clear.
        travelled += 0.05f;
    }
    return 1;
}

}  // namespace greenlight
