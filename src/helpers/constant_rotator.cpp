/*
 * Turns an object by multiplying small rotations onto its current local one, so the steps
 * accumulate. Frame and physics updates both go through turn, which acts only when the clock
 * returns a positive time for that kind of step.
 */
#include "helpers/constant_rotator.hpp"

#include "engine/core/object.hpp"

namespace greenlight {

void ConstantRotator::start() { clock_.start(*this); }

void ConstantRotator::update() { turn(false); }
void ConstantRotator::fixedUpdate() { turn(true); }

void ConstantRotator::turn(bool inPhysicsStep) {
    const float dt = clock_.advance(inPhysicsStep);
    if (dt > 0) transform().setLocalRotation(transform().localRotation() * Quat::angleAxis(speed * dt, axis));
}

Quat ConstantRotator::localRotationAfter(float seconds) const {
    return transform().localRotation() * Quat::angleAxis(speed * seconds, axis);
}

void ConstantRotator::reflect(TypeBuilder<ConstantRotator>& t) {
    t.field("axis", &ConstantRotator::axis).field("speed", &ConstantRotator::speed);
}

}  // namespace greenlight
