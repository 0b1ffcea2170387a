/*
 * Swings an object by recomputing its rotation from the placed one and the clock's elapsed time,
 * rather than adding to the last pose. The same formula serves the current pose and predictions.
 */
#include "helpers/sine_rotator.hpp"

#include "engine/core/object.hpp"
#include "helpers/sine_wave.hpp"

namespace greenlight {

void SineRotator::start() {
    // Taken before the first swing is applied, since a nonzero phase can turn the object at once.
    placed_ = transform().localRotation();
    clock_.start(*this);
    transform().setLocalRotation(localRotationAfter(0));
}

void SineRotator::update() { turn(false); }
void SineRotator::fixedUpdate() { turn(true); }

void SineRotator::turn(bool inPhysicsStep) {
    if (clock_.advance(inPhysicsStep) > 0) transform().setLocalRotation(localRotationAfter(0));
}

Quat SineRotator::localRotationAfter(float seconds) const {
    // With angle 45, period 3 and phase 0, an elapsed time of 0.75 is a quarter cycle and gives
    // the full 45 degrees.
    return placed_ * Quat::angleAxis(sineWave(angle, period, phase, clock_.elapsed() + seconds), axis);
}

void SineRotator::reflect(TypeBuilder<SineRotator>& t) {
    t.field("axis", &SineRotator::axis)
        .field("angle", &SineRotator::angle)
        .field("period", &SineRotator::period)
        .field("phase", &SineRotator::phase);
}

}  // namespace greenlight
