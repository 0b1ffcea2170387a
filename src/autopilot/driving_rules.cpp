/*
 * Turns a heading error into a wheel position and a speed error into a pedal position, both held
 * within −1..1, and predicts how a planned drive unfolds. The functions keep no state. A plan's
 * three methods share one model, a steady ramp to the wanted speed and then that speed held, so
 * their answers fit together.
 */
#include "autopilot/driving_rules.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::autopilot {

float fullLockYawRate(float speed) { return std::clamp(1.05f - 0.027f * std::fabs(speed), 0.42f, 0.95f); }

float steering(float headingError, float lookAhead, float speed, float yawRate) {
    const float curvature = 2 * std::sin(headingError) / std::max(lookAhead, 1.0f);
    const float wanted = curvature * std::max(std::fabs(speed), 3.0f);
    return std::clamp(wanted / fullLockYawRate(speed) + 1.5f * (wanted - yawRate), -1.0f, 1.0f);
}

float pedal(float speed, float wanted) {
    if (wanted <= 0.1f && std::fabs(speed) < 0.6f) return 0;
    const float error = wanted - speed;
    // Holding a speed takes some push against the drag, hence the bias while moving on.
    const float hold = wanted > 0.1f ? 0.2f : 0.0f;
    // Within 0.6 units/s of a wish of 10 the bias still counts: at 10 the pedal is 0.2, and it is
    // fully down from about 1.8 below.
    return std::clamp(0.45f * error + hold, -1.0f, 1.0f);
}

float DrivePlan::speedAfter(float speed, float wanted, float seconds) const {
    if (speed < wanted) return std::min(wanted, speed + accelerate * seconds);
    return std::max(wanted, speed - brake * seconds);
}

float DrivePlan::distanceAfter(float speed, float wanted, float seconds) const {
    const float rate = speed < wanted ? accelerate : brake;
    const float change = std::fabs(wanted - speed);
    const float reach = rate > 0 ? change / rate : 0;  // seconds until the speed is reached
    if (seconds <= reach) return speed * seconds + 0.5f * (speed < wanted ? rate : -rate) * seconds * seconds;
    const float during = (speed + wanted) * 0.5f * reach;
    return during + wanted * (seconds - reach);
}

float DrivePlan::timeToCover(float speed, float wanted, float distance) const {
    constexpr float kNever = 1e9f;
    if (distance <= 0) return 0;
    const float rate = speed < wanted ? accelerate : -brake;
    const float reach = rate != 0 ? (wanted - speed) / rate : 0;  // seconds until the speed is reached
    const float during = (speed + wanted) * 0.5f * reach;
    if (distance <= during) {
        // speed·t + rate·t²/2 = distance, the root on the way there.
        const float root = speed * speed + 2 * rate * distance;
        if (root < 0) return kNever;
        return std::fabs(rate) < 1e-6f ? distance / std::max(speed, 1e-6f) : (std::sqrt(root) - speed) / rate;
    }
    // From 10 units/s to a stop at brake 4.5 the ramp covers about 11.1 units, so 20 units are
    // never covered.
    if (wanted <= 1e-3f) return kNever;
    return reach + (distance - during) / wanted;
}

}  // namespace greenlight::autopilot
