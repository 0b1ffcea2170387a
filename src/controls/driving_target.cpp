#include "controls/driving_target.hpp"

#include <algorithm>

#include "controls/mobile_controls.hpp"
#include "controls/steering_wheel.hpp"
#include "controls/steering_wheel_rotate_back.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_bindings.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {
namespace {

float moveToward(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

bool isPedalKey(const ui::WidgetKey& key) { return key.key == Key::Up || key.key == Key::Down; }

template <class Widget>
void collectKeyedPedals(const Scene& scene, std::vector<Ref<Component>>& out) {
    for (Widget* widget : scene.findComponents<Widget>(true))
        if (isPedalKey(widget->key)) out.emplace_back(widget);
}

}  // namespace

float SteerRamp::rateAt(float turned) const {
    if (turned < 0 || rampLock <= 0 || turned >= rampLock) return fullRate;
    return firstRate + (fullRate - firstRate) * turned / rampLock;
}

void DrivingTarget::find(Scene& scene) {
    wheel_ = scene.findComponent<SteeringWheel>(true);
    collectKeyedPedals<ui::EventBindings>(scene, keyedPedals_);
    collectKeyedPedals<ui::Button>(scene, keyedPedals_);
    controls_ = keyedPedals_;
    if (wheel_.get()) controls_.emplace_back(wheel_.get());
    for (Mobile_Controls* c : scene.findComponents<Mobile_Controls>(true)) controls_.emplace_back(c);
}

bool DrivingTarget::drivable() const {
    if (controls_.empty()) return true;  // a scene without on-screen controls (a test track)
    return std::any_of(controls_.begin(), controls_.end(), [](const Ref<Component>& c) {
        const Component* control = c.get();
        return control && control->isActiveAndEnabled();
    });
}

float DrivingTarget::steering() const {
    if (const SteeringWheel* wheel = wheel_.get()) return wheel->rotation / wheel->maxAngle;
    return carController::steerAmount;
}

void DrivingTarget::steerToward(float target, float maxStep) {
    if (SteeringWheel* wheel = wheel_.get()) {
        // A right turn is a clockwise turn of the wheel, a positive rotation.
        wheel->turnToward(target * wheel->maxAngle, maxStep * wheel->maxAngle);
        return;
    }
    carController::steerAmount = moveToward(carController::steerAmount, target, maxStep);
}

bool DrivingTarget::letGo(float maxStep) {
    if (SteeringWheel* wheel = wheel_.get()) {
        wheel->OnDragEnd();  // as a finger that lets go: the wheel spins back
        return true;
    }
    carController::steerAmount = moveToward(carController::steerAmount, 0, maxStep);
    return carController::steerAmount == 0.0f;
}

}  // namespace greenlight
