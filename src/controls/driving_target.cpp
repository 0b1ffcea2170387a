/*
 * Sends steering to one of two places, chosen afresh on each call: the on-screen wheel while it is
 * shown, otherwise carController::steerAmount. Callers deal in shares of full lock either way.
 * find gathers the references beforehand, and their state is checked at each use.
 */
#include "controls/driving_target.hpp"

#include <algorithm>

#include "controls/steering_wheel.hpp"
#include "controls/steering_wheel_rotate_back.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_bindings.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {
namespace {

// Stops at the target without overshooting: 0.9 toward 1 by 0.3 gives 1.
float moveToward(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

bool isPedalKey(const ui::WidgetKey& key) { return key.key == Key::Up || key.key == Key::Down; }

// Both widget types carry a `key`, but are kept as plain Components, since only whether they are
// shown matters later.
template <class Widget>
void collectKeyedPedals(const Scene& scene, std::vector<Ref<Component>>& out) {
    for (Widget* widget : scene.findComponents<Widget>(true))
        if (isPedalKey(widget->key)) out.emplace_back(widget);
}

}  // namespace

float SteerRamp::rateAt(float turned) const {
    // The `rampLock` test also guards the division below. With the defaults, a turn of 0.1 gives
    // 0.8 + 3.2 × 0.25 = 1.6.
    if (turned < 0 || rampLock <= 0 || turned >= rampLock) return fullRate;
    return firstRate + (fullRate - firstRate) * turned / rampLock;
}

void DrivingTarget::find(Scene& scene) {
    wheel_ = scene.findComponent<SteeringWheel>(true);
    collectKeyedPedals<ui::EventBindings>(scene, keyedPedals_);
    collectKeyedPedals<ui::Button>(scene, keyedPedals_);
}

bool DrivingTarget::keyedPedalsShown() const {
    return std::any_of(keyedPedals_.begin(), keyedPedals_.end(), [](const Ref<Component>& c) {
        const Component* pedal = c.get();
        return pedal && pedal->isActiveAndEnabled();
    });
}

SteeringWheel* DrivingTarget::shownWheel() const {
    SteeringWheel* wheel = wheel_.get();
    return wheel && wheel->isActiveAndEnabled() ? wheel : nullptr;
}

float DrivingTarget::steering() const {
    if (const SteeringWheel* wheel = shownWheel()) return wheel->rotation / wheel->maxAngle;
    return carController::steerAmount;
}

// The wheel takes its own units: for a `maxAngle` of 200, a target of 0.5 and a step of 0.1 become
// 100 and 20.
void DrivingTarget::steerToward(float target, float maxStep) {
    if (SteeringWheel* wheel = shownWheel()) {
        // A right turn is a clockwise turn of the wheel, a positive rotation.
        wheel->turnToward(target * wheel->maxAngle, maxStep * wheel->maxAngle);
        return;
    }
    carController::steerAmount = moveToward(carController::steerAmount, target, maxStep);
}

bool DrivingTarget::letGo(float maxStep) {
    if (SteeringWheel* wheel = shownWheel()) {
        wheel->OnDragEnd();  // as a finger that lets go: the wheel spins back
        return true;
    }
    carController::steerAmount = moveToward(carController::steerAmount, 0, maxStep);
    // Comparing with exactly 0 works because moveToward returns the target itself once within a
    // step of it.
    return carController::steerAmount == 0.0f;
}

}  // namespace greenlight
