/*
 * Turns device state into started, performed and canceled events. enable puts an action on a
 * process-wide list, and updateInputActions walks that list, letting each action reduce its
 * bindings to one value and magnitude and compare them with the previous update. Handlers run in
 * the middle of this and may enable or disable actions, so code after an event must not assume
 * that the action is still enabled.
 */
#include "engine/input/input_action.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/input/input_action_asset.hpp"
#include "engine/input/input_action_map.hpp"

namespace greenlight {

namespace {

// Every enabled action of the process, in the order they were enabled. Handlers may
// enable and disable actions while updateInputActions walks it, so removal keeps the
// walk's position.
struct EnabledActions {
    std::vector<InputAction*> list;
    // Index of the action to update after the current one, so everything below it has had its
    // turn.
    std::size_t next = 0;  // walk position while updating
    bool updating = false;

    void add(InputAction* action) { list.push_back(action); }
    void remove(InputAction* action) {
        auto it = std::find(list.begin(), list.end(), action);
        if (it == list.end()) return;
        std::size_t index = static_cast<std::size_t>(it - list.begin());
        list.erase(it);
        // Keeps the walk from skipping an action. If the action at 2 is running, next is 3;
        // removing it moves the one at 3 down to 2, and next has to follow.
        if (updating && index < next) --next;
    }
};

// Never destroyed: actions of assets with static storage may unregister at exit.
EnabledActions& enabledActions() {
    static EnabledActions* actions = new EnabledActions;
    return *actions;
}

}  // namespace

void InputAction::Event::subscribe(const void* receiver, Handler handler) {
    subscriptions_.push_back({receiver, std::move(handler)});
}

// Removes one subscription per call, the latest of this receiver. A receiver that subscribed twice
// must unsubscribe twice.
bool InputAction::Event::unsubscribe(const void* receiver) {
    auto it = std::find_if(subscriptions_.rbegin(), subscriptions_.rend(),
                           [receiver](const Subscription& s) { return s.receiver == receiver; });
    if (it == subscriptions_.rend()) return false;
    // A reverse iterator's base() is one element past the one it refers to, hence the step before
    // converting to what erase accepts.
    subscriptions_.erase(std::next(it).base());
    return true;
}

void InputAction::Event::raise(const CallbackContext& context) const {
    if (subscriptions_.empty()) return;
    // A copy, so that handlers may subscribe and unsubscribe while this runs.
    std::vector<Subscription> snapshot = subscriptions_;
    // A handler removed by an earlier one during this loop is still called, and one added has to
    // wait for the next raise.
    for (const Subscription& s : snapshot) s.handler(context);
}

InputAction::InputAction(InputActionMap& map, Settings settings)
    : map_(&map), settings_(std::move(settings)) {
    press_ = settings_.interaction;
    // A Button without an interaction of its own gets the default press; other types then run
    // without press handling.
    if (!press_ && settings_.type == InputActionType::Button) press_ = PressInteraction{};
}

InputAction::~InputAction() {
    if (enabled_) enabledActions().remove(this);
}

void InputAction::enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    enabledActions().add(this);
    // Without the initial state check a control already held when the action is
    // enabled starts nothing until it is let go and pressed again. Value actions
    // always check.
    Actuation baseline;
    if (!settings_.initialStateCheck && settings_.type != InputActionType::Value) {
        baseline = actuation(InputDevices::current());
    }
    // Marks a control held at this moment as already pressed, so updatePress sees no change until
    // it is released. With the empty baseline the next update can start the action.
    pressed_ = press_ && baseline.magnitude >= press_->pressPoint;
    lastValue_ = baseline.value;
}

void InputAction::disable() {
    if (!enabled_) return;
    bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    enabled_ = false;
    // The action is off the list and its state reset before the event goes out, so a handler that
    // enables it again starts afresh and is not overwritten afterwards.
    enabledActions().remove(this);
    pressed_ = false;
    lastValue_ = 0;
    phase_ = InputActionPhase::Disabled;
    if (inProgress) {
        phase_ = InputActionPhase::Canceled;
        canceled.raise({this, InputActionPhase::Canceled, 0.0f});
        // A handler may have enabled the action again.
        if (!enabled_) phase_ = InputActionPhase::Disabled;
    }
}

// A part that is unbound, or whose binding the asset does not currently use for that device,
// counts as not pressed.
float InputAction::partValue(const InputDevices& devices, const ActionBinding::Part& part) const {
    if (!part.control || !map_->asset().uses(part.index, part.control->device)) return 0.0f;
    return applyProcessors(part.processors, readControl(devices, *part.control));
}

// The binding with the greatest magnitude supplies the value; values are never added up. With a
// stick at -0.6 and a key at 1, the key wins. The comparison is strict, so the earlier binding
// wins a tie. Magnitude is taken before the binding's and the action's processors, so those shape
// the value but do not affect which binding wins or when a press begins.
InputAction::Actuation InputAction::actuation(const InputDevices& devices) const {
    Actuation best;
    for (const ActionBinding& binding : settings_.bindings) {
        float raw = 0, magnitude = 0;
        if (binding.composite) {
            raw = binding.composite->evaluate(partValue(devices, binding.negative),
                                              partValue(devices, binding.positive));
            magnitude = binding.composite->magnitude(raw);
        } else {
            if (!binding.control || !map_->asset().uses(binding.index, binding.control->device)) continue;
            raw = readControl(devices, *binding.control);
            magnitude = std::min(std::fabs(raw), 1.0f);
        }
        if (magnitude > best.magnitude) best = {applyProcessors(binding.processors, raw), magnitude};
    }
    if (best.magnitude > 0) best.value = applyProcessors(settings_.processors, best.value);
    return best;
}

// The phase is `during` while handlers run and `after` once they are done. False means a handler
// disabled the action, and the caller must not send a follow-up event.
bool InputAction::fire(const Event& event, InputActionPhase during, float value, InputActionPhase after) {
    phase_ = during;
    event.raise({this, during, value});
    if (!enabled_) return false;
    phase_ = after;
    return true;
}

void InputAction::update(const InputDevices& devices) {
    Actuation now = actuation(devices);
    if (press_) {
        updatePress(*press_, now);
    } else if (settings_.type == InputActionType::Value) {
        updateValue(now);
    } else if (now.value != lastValue_) {
        // Pass-through: every change is news; at rest nothing is in progress.
        fire(performed, InputActionPhase::Performed, now.value,
             now.magnitude > 0 ? InputActionPhase::Performed : InputActionPhase::Waiting);
    }
    lastValue_ = now.value;
}

void InputAction::updatePress(const PressInteraction& press, const Actuation& now) {
    // The threshold depends on the current state, so that a value hovering near one limit does not
    // toggle the press. With a press point of 0.5 and a release point of 0.4, a magnitude of 0.45
    // keeps a press going but does not begin one.
    bool nowPressed = pressed_ ? now.magnitude >= press.releasePoint() : now.magnitude >= press.pressPoint;
    if (nowPressed == pressed_) return;
    pressed_ = nowPressed;
    using P = InputActionPhase;
    if (nowPressed) {
        // The performed event of this behavior is sent on release, further down.
        if (press.behavior == PressBehavior::ReleaseOnly) {
            fire(started, P::Started, now.value, P::Started);
        } else if (fire(started, P::Started, now.value, P::Started)) {
            fire(performed, P::Performed, now.value, P::Performed);
        }
        return;
    }
    // Still waiting: the press began before the action was enabled.
    if (phase_ == P::Waiting) return;
    if (press.behavior == PressBehavior::PressOnly) {
        fire(canceled, P::Canceled, now.value, P::Waiting);
    } else {
        fire(performed, P::Performed, now.value, P::Waiting);
    }
}

// Leaving rest sends started and performed in the same update, further changes send performed, and
// the return to rest sends canceled. A steady value sends nothing.
void InputAction::updateValue(const Actuation& now) {
    using P = InputActionPhase;
    if (now.magnitude > 0) {
        if (phase_ == P::Waiting) {
            if (fire(started, P::Started, now.value, P::Started))
                fire(performed, P::Performed, now.value, P::Performed);
        } else if (now.value != lastValue_) {
            fire(performed, P::Performed, now.value, P::Performed);
        }
    } else if (phase_ != P::Waiting) {
        fire(canceled, P::Canceled, now.value, P::Waiting);
    }
}

void updateInputActions() {
    EnabledActions& actions = enabledActions();
    assert(!actions.updating && "updateInputActions called from an action callback");
    const InputDevices& devices = InputDevices::current();
    actions.updating = true;
    for (actions.next = 0; actions.next < actions.list.size();) {
        // The position moves on before the update, so that remove counts the running action as
        // passed. The size is read anew each time, so an action enabled by a handler is updated in
        // the same walk.
        InputAction* action = actions.list[actions.next++];
        action->update(devices);
    }
    actions.updating = false;
}

}  // namespace greenlight
