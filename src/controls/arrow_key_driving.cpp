/*
 * Each frame turns the held arrow keys into pedal and steering values for the car. start() looks
 * up the on-screen wheel and pedal widgets once, and update() then decides afresh each frame who
 * is in charge: active pedal widgets silence the arrows' pedal, and an active wheel is turned in
 * place of the steering static. Two flags remember that the arrows wrote last, so a release is
 * handled and the statics are then left to other writers.
 */
#include "controls/arrow_key_driving.hpp"

#include <algorithm>

#include "controls/steering_wheel.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_bindings.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

namespace {

float moveToward(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

// −1, 0 or +1 from a pair of opposing keys; both held cancel out.
float keyAxis(const InputDevices& input, Key negative, Key positive) {
    return (input.held(positive) ? 1.0f : 0.0f) - (input.held(negative) ? 1.0f : 0.0f);
}

bool isPedalKey(const ui::WidgetKey& key) { return key.key == Key::Up || key.key == Key::Down; }

template <class Widget>
void collectPedalWidgets(const Scene& scene, std::vector<Ref<Component>>& out) {
    for (Widget* widget : scene.findComponents<Widget>(true))
        if (isPedalKey(widget->key)) out.emplace_back(widget);
}

}  // namespace

void ArrowKeyDriving::start() {
    // Inactive ones too: a HUD shown later takes over the keys when it appears.
    wheel_ = scene().findComponent<SteeringWheel>(true);
    // Both widget types carry a key, so one list can answer whether pedals are on screen.
    collectPedalWidgets<ui::EventBindings>(scene(), pedalWidgets_);
    collectPedalWidgets<ui::Button>(scene(), pedalWidgets_);
}

void ArrowKeyDriving::update() {
    const InputDevices& input = InputDevices::current();
    if (!pedalOnScreen()) drivePedal(input);

    // Fetched each frame, since the wheel may be missing, hidden or disabled by now.
    SteeringWheel* wheel = wheel_.get();
    if (wheel && wheel->isActiveAndEnabled())
        steerWheel(*wheel, input);
    else
        steerStatics(input);
}

void ArrowKeyDriving::drivePedal(const InputDevices& input) {
    if (input.held(Key::Up) || input.held(Key::Down)) {
        // With both keys held the axis is 0, yet the pedal still counts as held, so the zero is
        // written every frame.
        carController::accelFwd = pedal * keyAxis(input, Key::Down, Key::Up);
        pedalHeld_ = true;
    } else if (pedalHeld_) {
        carController::accelFwd = 0;
        pedalHeld_ = false;
    }
}

void ArrowKeyDriving::steerStatics(const InputDevices& input) {
    const bool steerHeld = input.held(Key::Left) || input.held(Key::Right);
    // Once centred with no key held, nothing is written, so another writer's steering survives.
    if (!steerHeld && !steering_) return;
    const float target = steerHeld ? keyAxis(input, Key::Left, Key::Right) : 0.0f;
    carController::steerAmount =
        moveToward(carController::steerAmount, target, steerRate * Time::deltaTime());
    // Comparing with exactly 0 works because moveToward returns the target itself on its last
    // step.
    steering_ = steerHeld || carController::steerAmount != 0.0f;
}

void ArrowKeyDriving::steerWheel(SteeringWheel& wheel, const InputDevices& input) {
    const bool steerHeld = input.held(Key::Left) || input.held(Key::Right);
    if (steerHeld) {
        // A right turn is a clockwise turn of the wheel, a positive rotation.
        const float target = keyAxis(input, Key::Left, Key::Right) * wheel.maxAngle;
        // Scaled by maxAngle, so centre to full lock takes 1 / steerRate seconds whatever the
        // wheel's range.
        wheel.turnToward(target, steerRate * wheel.maxAngle * Time::deltaTime());
        steering_ = true;
    } else if (steering_) {
        wheel.OnDragEnd();  // as a finger that lets go: the wheel spins back
        steering_ = false;
    }
}

bool ArrowKeyDriving::pedalOnScreen() const {
    return std::any_of(pedalWidgets_.begin(), pedalWidgets_.end(), [](const Ref<Component>& widget) {
        const Component* w = widget.get();
        return w && w->isActiveAndEnabled();
    });
}

void ArrowKeyDriving::reflect(TypeBuilder<ArrowKeyDriving>& type) {
    type.field("pedal", &ArrowKeyDriving::pedal).field("steerRate", &ArrowKeyDriving::steerRate);
}

}  // namespace greenlight
