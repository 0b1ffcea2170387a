/*
 * Builds a new Bullet shape from a shape description and hands ownership to the caller. Sizes are
 * clamped before construction, and the result is never null.
 */
#include "engine/physics/detail/bullet_shapes.hpp"

#include <algorithm>

#include "engine/physics/detail/bullet_convert.hpp"

namespace greenlight::physics::detail {
namespace {

constexpr float kDefaultMargin = 0.04f;
// Shapes below this size (units) are clamped to it: Bullet cannot collide with a
// zero-sized solid.
constexpr float kMinimumSize = 1e-3f;

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const ShapeSpec& definition) {
    switch (definition.kind) {
        case ShapeKind::Box: {
            Vec3 h{std::max(definition.halfExtents.x, kMinimumSize),
                   std::max(definition.halfExtents.y, kMinimumSize),
                   std::max(definition.halfExtents.z, kMinimumSize)};
            auto box = std::make_unique<btBoxShape>(toBt(h));
            // The margin is a quarter of the smallest half extent, capped at kDefaultMargin: a
            // half thickness of 0.02 gives 0.005, while 0.16 and above give 0.04.
            box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(definition.radius, kMinimumSize));
        case ShapeKind::Capsule: {
            float r = std::max(definition.radius, kMinimumSize);
            // Bullet takes the distance between the centres of the capsule's end spheres, not its
            // full height, which is the segment plus twice the radius.
            float segment = definition.capsuleSegment();
            switch (definition.axis) {
                case CapsuleAxis::X:
                    return std::make_unique<btCapsuleShapeX>(r, segment);
                case CapsuleAxis::Y:
                    return std::make_unique<btCapsuleShape>(r, segment);
                case CapsuleAxis::Z:
                    return std::make_unique<btCapsuleShapeZ>(r, segment);
            }
        }
    }
    // Reached only when the kind or capsule axis matches no case above; a tiny sphere stands in.
    return std::make_unique<btSphereShape>(kMinimumSize);
}

}  // namespace greenlight::physics::detail
