#pragma once

// Where a thing in the scene will be a few seconds from now, as a driver who has
// watched it would know: objects moved by the scene helpers (sine movers, rotators)
// swing on their known paths, and everything above them in the hierarchy carries
// them along; a free body keeps its velocity; everything else stays put.

#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"

namespace greenlight {

class SceneObject;
class Transform;

// Whether anything moves `object` or one of its ancestors.
bool moves(const SceneObject& object);

// The world position and rotation of the point `local` (in `object`'s own space, with
// its scale) and of the object's axes, `seconds` from now.
Pose forecast(const SceneObject& object, Vec3 local, float seconds);

class ConstantRotator;
class RigidBody;
class SineMover;
class SineRotator;

// What moves an object and everything above it, looked up once for the forecasts of
// several points and moments while the scene stands still (within one frame).
class ForecastChain {
public:
    ForecastChain() = default;  // of nothing, and never asked for a forecast
    explicit ForecastChain(const SceneObject& object);
    // forecast(object, local[i], seconds) for each of the `count` points.
    void forecast(const Vec3* local, Pose* out, std::size_t count, float seconds) const;

private:
    struct Link {
        const Transform* transform;
        const SineMover* mover;  // each only while it is on
        const SineRotator* swing;
        const ConstantRotator* spin;
    };
    std::vector<Link> links_;            // from the object up, short of a free body
    const Transform* bodyAt_ = nullptr;  // the free body that carries the rest, if any
    const RigidBody* body_ = nullptr;
};

}  // namespace greenlight
