#include "helpers/sine_wave.hpp"

#include <cmath>

#include "engine/core/math.hpp"

namespace greenlight {

float sineWave(float amplitude, float period, float phase, float time) {
    const float cycles = period > 0 ? time / period + phase : phase;
    // Only the fraction of a cycle matters; dropping the whole cycles keeps a long run
    // from losing precision in the sine.
    const float fraction = cycles - std::floor(cycles);
    return amplitude * std::sin(2 * kPi * fraction);
}

}  // namespace greenlight
