#include "autopilot/driving_rules.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight::autopilot {

float steering(float headingError, float yawRate) {
    return std::clamp(2.2f * headingError - 0.35f * yawRate, -1.0f, 1.0f);
}

float pedal(float speed, float wanted) {
    if (wanted <= 0.1f && std::fabs(speed) < 0.6f) return 0;
    const float error = wanted - speed;
    // Holding a speed takes some push against the drag, hence the bias while moving on.
    const float hold = wanted > 0.1f ? 0.2f : 0.0f;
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

}  // namespace greenlight::autopilot
