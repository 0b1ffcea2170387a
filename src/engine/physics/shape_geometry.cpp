/*
 * Turns a collider's sizes and its object's scale into a ShapeSpec, then derives volume, inner
 * radius and world bounds from that spec alone. Scale enters only in the three builders; the later
 * functions take the spec as world units, so scaling again would count it twice. Each builder
 * fills just the fields its kind uses and leaves the others at their defaults.
 */
#include "engine/physics/shape_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::physics {
namespace {

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

ShapeSpec boxShape(Vec3 size, Vec3 scale) {
    ShapeSpec s;
    s.kind = ShapeKind::Box;
    // The absolute value keeps mirrored objects solid: size (1, 2, 1) at scale (-2, 1, 1) gives
    // half extents (1, 1, 0.5).
    s.halfExtents = absolute(greenlight::scale(size, scale)) * 0.5f;
    return s;
}

ShapeSpec sphereShape(float radius, Vec3 scale) {
    ShapeSpec s;
    s.kind = ShapeKind::Sphere;
    s.radius = std::fabs(radius) * largest(absolute(scale));
    return s;
}

ShapeSpec capsuleShape(float radius, float height, CapsuleAxis axis, Vec3 scale) {
    Vec3 a = absolute(scale);
    int i = static_cast<int>(axis);
    // The modulo steps pick the two axes other than the capsule's own: for Z (2) they are 0 and 1.
    float across = std::max(a[(i + 1) % 3], a[(i + 2) % 3]);
    ShapeSpec s;
    s.kind = ShapeKind::Capsule;
    s.axis = axis;
    s.radius = std::fabs(radius) * across;
    s.height = std::fabs(height) * a[i];
    return s;
}

float shapeVolume(const ShapeSpec& shape) {
    switch (shape.kind) {
        case ShapeKind::Box:
            return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * kPi * shape.radius * shape.radius * shape.radius;
        case ShapeKind::Capsule: {
            float r = shape.radius;
            // A cylinder plus two caps that make one sphere: radius 0.5 and height 2 leave a
            // segment of 1, about 1.31 cubic units.
            return kPi * r * r * (shape.capsuleSegment() + 4.0f / 3.0f * r);
        }
    }
    return 0.0f;
}

float innerRadius(const ShapeSpec& shape) {
    switch (shape.kind) {
        case ShapeKind::Box:
            return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            // A capsule's length never limits this sphere, since its segment is at least 0.
            return shape.radius;
    }
    return 0.0f;
}

Bounds shapeBounds(const ShapeSpec& shape, const Pose& pose) {
    const Quat& q = pose.rotation;
    switch (shape.kind) {
        case ShapeKind::Box: {
            // The extent along each world axis is the sum of the box axes' projections.
            Vec3 ax = absolute(q * Vec3::right()) * shape.halfExtents.x;
            Vec3 ay = absolute(q * Vec3::up()) * shape.halfExtents.y;
            Vec3 az = absolute(q * Vec3::forward()) * shape.halfExtents.z;
            // A cube of half extents 1 turned 45° about the up axis gets about (1.41, 1, 1.41).
            return {pose.position, ax + ay + az};
        }
        case ShapeKind::Sphere:
            return {pose.position, Vec3::one() * shape.radius};
        case ShapeKind::Capsule: {
            Vec3 localAxis;
            localAxis[static_cast<int>(shape.axis)] = 1.0f;
            Vec3 halfSegment = absolute(q * localAxis) * (shape.capsuleSegment() * 0.5f);
            // The radius reaches equally far along every world axis, so only the segment depends
            // on the rotation.
            return {pose.position, halfSegment + Vec3::one() * shape.radius};
        }
    }
    return {pose.position, Vec3::zero()};
}

}  // namespace greenlight::physics
