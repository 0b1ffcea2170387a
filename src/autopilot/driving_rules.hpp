#pragma once

// The autopilot's hands and feet, as numbers: how far to turn the wheel for a heading
// error, how hard to press the pedal for a speed error, and how a planned drive goes
// at a steady wish for speed. No scene here, so each rule can be tested on its own.

namespace greenlight::autopilot {

// Steering in −1..1 (positive right) for a heading error toward the aim point (radians,
// positive: the aim is to the right) and the body's yaw rate (rad/s, positive turning
// right), which damps the swing so the car settles on its line.
float steering(float headingError, float yawRate);

// Pedal in −1..1 for the forward speed now and the speed wanted (units/s). Below the
// wish it presses, above it it pushes back (the pedal's reverse brakes), and it lets
// go when the car is to stand still and nearly does.
float pedal(float speed, float wanted);

// A planned drive: the speed `seconds` ahead when the car goes from `speed` toward
// `wanted`, speeding up at `accelerate` and slowing at `brake` (units/s²), and the
// distance it covers meanwhile.
struct DrivePlan {
    float accelerate = 3.5f;
    float brake = 6.0f;
    float speedAfter(float speed, float wanted, float seconds) const;
    float distanceAfter(float speed, float wanted, float seconds) const;
};

}  // namespace greenlight::autopilot
