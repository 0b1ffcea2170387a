#pragma once

// The swing shared by the sine mover and rotator, as a function of time alone, so a
// swing can be predicted (the autopilot reads where a hazard will be) and tested.

namespace greenlight {

// amplitude × sin(2π (time / period + phase)). `phase` is a share of a period (0..1),
// so two movers a half apart swing against each other. A period of 0 or less holds the
// value at its phase.
float sineWave(float amplitude, float period, float phase, float time);

}  // namespace greenlight
