#pragma once

// Which pairs of colliders the world tests against each other.

namespace greenlight::physics {

enum class BodyKind { Static, Kinematic, Dynamic };

struct CollisionSide {
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    const void* body = nullptr;  // identity of the rigid body the collider belongs to; null when static
    bool raySurface = false;     // a static solid on the Water layer: seen by ray casts only
};

// A ray surface meets nothing. Solids meet when at least one of them is moved by the
// simulation. A trigger reports anything that touches it as long as one side has a
// rigid body (kinematic counts), so static scenery never reports against static
// scenery. Colliders of one body, and of two bodies joined by a joint, never meet.
constexpr bool shouldCollide(const CollisionSide& a, const CollisionSide& b, bool joined) {
    if (a.raySurface || b.raySurface) return false;
    if (a.body && a.body == b.body) return false;
    if (joined) return false;
    if (a.trigger || b.trigger) return a.kind != BodyKind::Static || b.kind != BodyKind::Static;
    return a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
}

}  // namespace greenlight::physics
