#pragma once

// Colliders: the solids and trigger volumes of the physics world.
//
// A collider moves with the nearest rigid body on its object or an ancestor; all the
// solid colliders of one body make one compound solid. A collider with no rigid body
// above it is static scenery, which may still be moved by code (it follows its
// transform at every physics step). Settings are plain fields: the world picks up a
// change at the next physics step (or the next ray cast).
//
// Contacts report to every active, enabled component on the collider's object and, when
// the collider sits on a child of its rigid body, on the body's object too.

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/shape_geometry.hpp"

namespace greenlight {

class RigidBody;
namespace physics::detail {
struct ColliderEntry;
struct Internals;
}  // namespace physics::detail

template <>
struct EnumNames<MaterialCombine> {
    static constexpr std::array<std::pair<MaterialCombine, std::string_view>, 4> values{
        {{MaterialCombine::Average, "Average"},
         {MaterialCombine::Minimum, "Minimum"},
         {MaterialCombine::Multiply, "Multiply"},
         {MaterialCombine::Maximum, "Maximum"}}};
};

class Collider : public Component {
public:
    // Centre of the shape in the object's local space (scaled with the object).
    Vec3 center;
    // A trigger is a volume that reports what enters, stays in and leaves it; nothing
    // bumps into it and ray casts pass through it.
    bool isTrigger = false;
    // In scenes: {"friction": 0, "bounciness": 0, "frictionCombine": "Minimum",
    // "bounceCombine": "Average"}; keys left out keep their defaults.
    PhysicsMaterial material;

    // The shape in world units: the collider's sizes times its object's lossy scale.
    virtual physics::ShapeSpec shape() const = 0;
    // Where the shape's centre is in the world, and how it is turned.
    Pose worldPose() const;
    // The world box around the shape as it stands now.
    Bounds bounds() const;
    // The rigid body this collider moves with, or null for static scenery. Known once
    // the collider has joined the world (at its first physics step or ray cast).
    RigidBody* attachedRigidBody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    // Registers the fields every collider shares, for the subclasses' reflect().
    template <class T>
    static void reflectCommon(TypeBuilder<T>& t) {
        t.field("center", static_cast<Vec3 T::*>(&Collider::center))
            .field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
            .field("material", static_cast<PhysicsMaterial T::*>(&Collider::material));
    }

private:
    friend struct physics::detail::Internals;
    physics::detail::ColliderEntry* entry_ = nullptr;  // owned by the world
};

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::one();

    physics::ShapeSpec shape() const override;
    static void reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    physics::ShapeSpec shape() const override;
    static void reflect(TypeBuilder<SphereCollider>& t);
};

template <>
struct EnumNames<physics::CapsuleAxis> {
    static constexpr std::array<std::pair<physics::CapsuleAxis, std::string_view>, 3> values{
        {{physics::CapsuleAxis::X, "X"}, {physics::CapsuleAxis::Y, "Y"}, {physics::CapsuleAxis::Z, "Z"}}};
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;                                       // end to end, caps included
    physics::CapsuleAxis direction = physics::CapsuleAxis::Y;  // "X", "Y", "Z" or 0, 1, 2 in scenes

    physics::ShapeSpec shape() const override;
    static void reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace greenlight
