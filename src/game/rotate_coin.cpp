/*
 * Turns the object by a fixed angle each frame, scaled by the time scale.
 */
#include "game/rotate_coin.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

void Rotate_coin::update() {
    // At time scale 0.5 a frame turns it 1 degree.
    transform().rotate(Vec3::up(), kDegreesPerFrame * Time::timeScale(), Space::Self);
}

}  // namespace greenlight
