#pragma once

// Where a pedestrian's limbs need to be solid this frame. Before it falls, a
// pedestrian's limbs are kinematic bodies that follow its animation, and kept in the
// physics everywhere they cost a busy street more of each step than everything else
// on it. Only two things ever meet them: a moving body that could run into them, and
// a traffic vehicle's sensor ray, which brakes for a person in the road. Away from
// both, the pedestrian's own trigger (always there) is all that notices it.

#include <cstdint>
#include <vector>

#include "engine/core/component_finder.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"

namespace greenlight {

class RigidBody;

class LimbPresence final : public SceneService {
public:
    explicit LimbPresence(Scene& scene) : scene_(scene) {}

    // Whether something could reach limbs at `at` within the next second or so. `inNow`
    // widens the reach a little for limbs already in, so that a pedestrian at its edge
    // does not go in and out frame after frame.
    bool wanted(Vec3 at, bool inNow);

private:
    // Something that can get to limbs within `reach` of the segment from `from` to
    // `to` (a body: a point; a vehicle's sensor: the stretch its ray covers).
    struct Reacher {
        Vec3 from, to;
        float reach;
    };

    void gather();

    Scene& scene_;
    std::int64_t gatheredFrame_ = -1;
    std::vector<Reacher> reachers_;
    ComponentFinder<RigidBody> bodies_;
};

}  // namespace greenlight
