#pragma once

// The solid a collider describes, in world units once its object's scale is applied,
// and what follows from it without a physics world: bounds, volume, the radius used
// for continuous collision detection.

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

namespace greenlight::physics {

enum class ShapeKind { Box, Sphere, Capsule };

// Capsule axes, numbered as scenes give them.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float height = 2.0f;                 // capsule, end to end including both caps
    CapsuleAxis axis = CapsuleAxis::Y;   // capsule

    // Distance between the centres of the capsule's end spheres.
    float capsuleSegment() const { return height > 2.0f * radius ? height - 2.0f * radius : 0.0f; }
    constexpr bool operator==(const ShapeSpec&) const = default;
};

// A collider's own sizes brought to world units by its object's lossy scale, the way
// scaled colliders behave: a box scales per axis; a sphere takes the largest scale; a
// capsule's length follows its axis and its radius the larger of the other two.
ShapeSpec boxShape(Vec3 size, Vec3 scale);
ShapeSpec sphereShape(float radius, Vec3 scale);
ShapeSpec capsuleShape(float radius, float height, CapsuleAxis axis, Vec3 scale);

float shapeVolume(const ShapeSpec& shape);

// The radius of the largest sphere about the centre that stays inside the shape.
float innerRadius(const ShapeSpec& shape);

// World bounds of the shape placed with its centre at `pose`.
Bounds shapeBounds(const ShapeSpec& shape, const Pose& pose);

}  // namespace greenlight::physics
