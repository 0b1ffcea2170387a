#pragma once

// An action of an action map: a named value (a float) computed from the bindings that
// drive it, plus started / performed / canceled events as its phase changes.
//
// Values are read from InputDevices::current() at the moment readValue() is called.
// Events fire from updateInputActions(), which the frame loop calls once per frame after it
// has fed that frame's device events. Of several actuated bindings the one pressed
// furthest drives the action; with none actuated the value is 0.
//
// Phases: a Button action, or any action with the "Press" interaction, follows
// PressInteraction (see press_interaction.hpp). Otherwise a Value action starts and
// performs when actuated, performs again on every change and cancels when released;
// a PassThrough action performs on every change of its value. Disabling an action
// that is started or performed cancels it.
//
// Actions belong to their InputActionAsset and live as long as it; an asset must not
// be destroyed from one of its own actions' callbacks.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/input/action_binding.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/input/press_interaction.hpp"
#include "engine/input/value_processor.hpp"

namespace greenlight {

class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// A map or action lookup with throwIfNotFound found nothing; the message names it.
class InputActionNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputAction {
public:
    // What a callback receives.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        float value = 0;  // the action's value when the event fired

        template <typename T>
        T readValue() const {
            static_assert(std::is_same_v<T, float>, "actions carry float values");
            return value;
        }
    };

    // Handlers in subscription order. Each subscription is keyed by its receiver, so a
    // receiver can take back its own: unsubscribe removes the receiver's most recent
    // subscription, which is how one receiver subscribed twice ends up subscribed once.
    class Event {
    public:
        using Handler = std::function<void(const CallbackContext&)>;

        void subscribe(const void* receiver, Handler handler);
        // False when the receiver has no subscription here.
        bool unsubscribe(const void* receiver);
        // Handlers added or removed during raise take effect from the next raise.
        void raise(const CallbackContext& context) const;

    private:
        struct Subscription {
            const void* receiver;
            Handler handler;
        };
        std::vector<Subscription> subscriptions_;
    };

    // What the action-map reader builds an action from.
    struct Settings {
        std::string name;
        std::string id;
        InputActionType type = InputActionType::Value;
        std::string expectedControlType;
        bool initialStateCheck = false;
        std::vector<ValueProcessor> processors;  // after the binding's own
        std::optional<PressInteraction> interaction;
        std::vector<ActionBinding> bindings;
    };

    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return settings_.name; }
    const std::string& id() const { return settings_.id; }
    InputActionType type() const { return settings_.type; }
    const std::string& expectedControlType() const { return settings_.expectedControlType; }
    bool initialStateCheck() const { return settings_.initialStateCheck; }
    InputActionMap& actionMap() const { return *map_; }

    void enable();
    void disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }

    // The current value; 0 while disabled.
    template <typename T>
    T readValue() const {
        static_assert(std::is_same_v<T, float>, "actions carry float values");
        return enabled() ? actuation(InputDevices::current()).value : 0.0f;
    }

    Event started;
    Event performed;
    Event canceled;

private:
    friend class InputActionAsset;  // builds its actions
    friend void updateInputActions();

    InputAction(InputActionMap& map, Settings settings);

    struct Actuation {
        float value = 0;
        float magnitude = 0;  // 0..1; 0 is at rest
    };

    Actuation actuation(const InputDevices& devices) const;
    float partValue(const InputDevices& devices, const ActionBinding::Part& part) const;
    void update(const InputDevices& devices);
    void updatePress(const PressInteraction& press, const Actuation& now);
    void updateValue(const Actuation& now);
    // Raises `event` with the action in phase `during`, then leaves it in `after`
    // unless a handler disabled it. False when the action is disabled afterwards.
    bool fire(const Event& event, InputActionPhase during, float value, InputActionPhase after);

    InputActionMap* map_;
    Settings settings_;
    std::optional<PressInteraction> press_;  // the interaction, or Press for Button actions
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    bool pressed_ = false;  // past the press point, for press-driven actions
    float lastValue_ = 0;
};

// Updates every enabled action of every asset, in the order they were enabled, and
// fires their events. Once per frame, after the frame's device events are fed.
void updateInputActions();

}  // namespace greenlight
