#include "helpers/swing_clock.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"

namespace greenlight {

void SwingClock::start(const Component& owner) {
    // A moving pivot carries its hazards below it, so the bodies below count too.
    stepped_ = owner.object().getComponentInChildren<RigidBody>(true) != nullptr;
}

float SwingClock::advance(bool inPhysicsStep) {
    if (inPhysicsStep != stepped_) return 0;
    const float dt = Time::deltaTime();
    elapsed_ += dt;
    return dt;
}

}  // namespace greenlight
