/*
 * Slides an object along a line by recomputing its position from the placed centre and the clock's
 * elapsed time, so movement errors don't build up. Predictions use the same formula with seconds
 * added.
 */
#include "helpers/sine_mover.hpp"

#include "engine/core/object.hpp"
#include "helpers/sine_wave.hpp"

namespace greenlight {

void SineMover::start() {
    // The centre is read before the last line of start moves the object: a phase of 0.25 puts it a
    // full amplitude away at once.
    centre_ = transform().localPosition();
    // Normalising keeps amplitude in metres whatever the length of axis.
    direction_ = (transform().localRotation() * axis).normalized();
    clock_.start(*this);
    transform().setLocalPosition(localPositionAfter(0));
}

void SineMover::update() { move(false); }
void SineMover::fixedUpdate() { move(true); }

void SineMover::move(bool inPhysicsStep) {
    if (clock_.advance(inPhysicsStep) > 0) transform().setLocalPosition(localPositionAfter(0));
}

Vec3 SineMover::localPositionAfter(float seconds) const {
    return centre_ + direction_ * sineWave(amplitude, period, phase, clock_.elapsed() + seconds);
}

void SineMover::reflect(TypeBuilder<SineMover>& t) {
    t.field("axis", &SineMover::axis)
        .field("amplitude", &SineMover::amplitude)
        .field("period", &SineMover::period)
        .field("phase", &SineMover::phase);
}

}  // namespace greenlight
