#pragma once

// The autopilot's hands and feet, as numbers: how far to turn the wheel for a heading
// error, how hard to press the pedal for a speed error, and how a planned drive goes
// at a steady wish for speed. No scene here, so each rule can be tested on its own.

namespace greenlight::autopilot {

// Steering in −1..1 (positive right) toward an aim point `lookAhead` units ahead that
// lies `headingError` radians off the nose (positive: to the right), at `speed`
// units/s, for a body turning at `yawRate` rad/s (positive: right). The turn that
// reaches the aim point on a circle (pure pursuit) asks for a yaw rate; the wheel is
// set for it from how fast the arcade car turns at full lock, and corrected by how
// far the body's own turning falls short.
float steering(float headingError, float lookAhead, float speed, float yawRate);

// Yaw rate (rad/s) of the arcade car at full lock and `speed`: about 0.9 at walking
// pace, 0.5 at 20 units/s, a little less beyond.
float fullLockYawRate(float speed);

// Pedal in −1..1 for the forward speed now and the speed wanted (units/s). Below the
// wish it presses, above it it pushes back (the pedal's reverse brakes), and it lets
// go when the car is to stand still and nearly does.
float pedal(float speed, float wanted);

// A planned drive: the speed `seconds` ahead when the car goes from `speed` toward
// `wanted`, speeding up at `accelerate` and slowing at `brake` (units/s²), and the
// distance it covers meanwhile.
struct DrivePlan {
    float accelerate = 3.0f;
    float brake = 4.5f;
    float speedAfter(float speed, float wanted, float seconds) const;
    float distanceAfter(float speed, float wanted, float seconds) const;
    // Seconds until the drive has covered `distance` units; a very large number if it
    // never does (it slows to a stop first).
    float timeToCover(float speed, float wanted, float distance) const;
};

}  // namespace greenlight::autopilot
