#pragma once

// The vehicle's keyboard and mouse actions: one asset "carInputs" with the map
// "carAction" and its actions moveH (A/D), moveV (S/W), brake (Space) and up_down
// (right/left mouse button), built from a description embedded in the program.
// Every vehicle controller makes its own CarInputs, enables it while the controller is
// enabled and reads the actions' values when it needs them.

#include <cassert>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/input_action_asset.hpp"

namespace greenlight {

class CarInputs {
public:
    // A receiver of the carAction events. Registered receivers are not owned; one must
    // be removed before it is destroyed.
    class ICarActionActions {
    public:
        virtual ~ICarActionActions() = default;
        virtual void OnMoveH(InputAction::CallbackContext context) = 0;
        virtual void OnMoveV(InputAction::CallbackContext context) = 0;
        virtual void OnBrake(InputAction::CallbackContext context) = 0;
        virtual void OnUp_down(InputAction::CallbackContext context) = 0;
    };

    // The map "carAction" of one wrapper, by value; valid while the wrapper is.
    class CarActionActions {
    public:
        explicit CarActionActions(CarInputs* wrapper) : m_Wrapper(wrapper) {}

        InputAction& moveH() const { return live(m_Wrapper->m_carAction_moveH); }
        InputAction& moveV() const { return live(m_Wrapper->m_carAction_moveV); }
        InputAction& brake() const { return live(m_Wrapper->m_carAction_brake); }
        InputAction& up_down() const { return live(m_Wrapper->m_carAction_up_down); }

        InputActionMap& Get() const { return live(m_Wrapper->m_carAction); }
        void Enable() const { Get().enable(); }
        void Disable() const { Get().disable(); }
        bool enabled() const { return Get().enabled(); }
        operator InputActionMap&() const { return Get(); }

        // Nothing for null or a receiver already registered; otherwise appends it and
        // subscribes it to started, performed and canceled of moveH, moveV, brake and
        // up_down, in that order.
        void AddCallbacks(ICarActionActions* instance) const;
        // Takes the receiver off the list and, only if it was on it, unsubscribes it.
        void RemoveCallbacks(ICarActionActions* instance) const;
        // Unsubscribes every registered receiver, clears the list, then adds `instance`
        // (so null leaves none).
        void SetCallbacks(ICarActionActions* instance) const;

    private:
        // Unsubscribes from the same twelve events; leaves the list alone.
        void UnregisterCallbacks(ICarActionActions* instance) const;

        template <typename T>
        static T& live(T* part) {
            assert(part && "CarInputs used after Dispose()");
            return *part;
        }

        CarInputs* m_Wrapper;
    };

    // The description the default constructor builds from.
    static const std::string_view kDescription;

    CarInputs();
    // Builds from another description. Throws InputActionNotFound naming the map
    // "carAction" or the action it lacks, or std::runtime_error with the reader's
    // message when the text does not load.
    explicit CarInputs(std::string_view description);
    ~CarInputs();
    CarInputs(const CarInputs&) = delete;
    CarInputs& operator=(const CarInputs&) = delete;

    // Destroys the asset, and with it the map and actions; only destruction may follow.
    void Dispose();

    const std::optional<InputBinding>& bindingMask() const { return liveAsset().bindingMask(); }
    void setBindingMask(std::optional<InputBinding> mask) { liveAsset().setBindingMask(std::move(mask)); }
    const std::optional<std::vector<DeviceKind>>& devices() const { return liveAsset().devices(); }
    void setDevices(std::optional<std::vector<DeviceKind>> devices) {
        liveAsset().setDevices(std::move(devices));
    }
    const std::vector<InputControlScheme>& controlSchemes() const { return liveAsset().controlSchemes(); }
    bool Contains(const InputAction& action) const { return liveAsset().contains(action); }
    // Enumeration over the asset's actions.
    auto begin() const { return liveAsset().begin(); }
    auto end() const { return liveAsset().end(); }
    void Enable() { liveAsset().enable(); }
    void Disable() { liveAsset().disable(); }
    std::span<const InputBinding> bindings() const { return liveAsset().bindings(); }
    InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
        return liveAsset().findAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const InputBinding& bindingMask, InputAction*& action) const {
        return liveAsset().findBinding(bindingMask, action);
    }
    CarActionActions carAction() { return CarActionActions(this); }

    // Built from the description and owned here; null after Dispose().
    std::unique_ptr<InputActionAsset> asset;

private:
    InputActionAsset& liveAsset() const;

    // Parts of `asset`, looked up once.
    InputActionMap* m_carAction = nullptr;
    std::vector<ICarActionActions*> m_CarActionActionsCallbackInterfaces;  // in order of registration
    InputAction* m_carAction_moveH = nullptr;
    InputAction* m_carAction_moveV = nullptr;
    InputAction* m_carAction_brake = nullptr;
    InputAction* m_carAction_up_down = nullptr;
};

}  // namespace greenlight
