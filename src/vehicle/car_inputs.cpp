/*
 * Builds the vehicle's input actions from a JSON description and routes their events to receivers.
 * The constructor parses the description into asset, which holds the actions, and caches pointers
 * to the map and its actions. Receivers register through CarActionActions, whose methods share one
 * list kept in the wrapper and keep it in step with the subscriptions on the actions. Dispose ends
 * the use of the actions, so reading and registering belong before it.
 */
#include "vehicle/car_inputs.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace greenlight {

// The constructor looks up the map and its four actions by name, and the bindings refer to their
// action by name too, so a rename has to reach the lookup, the action and its bindings. Each
// composite is followed by its negative and then its positive part; keep them together. A drives
// moveH negative and D positive, S and W do the same for moveV, and the right and left mouse
// buttons for up_down. Space is the positive part of brake, whose axis has a minValue of 0.
const std::string_view CarInputs::kDescription = R"json({
    "name": "carInputs",
    "maps": [
        {
            "name": "carAction",
            "id": "19262f33-856a-44ec-94f4-ba24049cb851",
            "actions": [
                {
                    "name": "moveH",
                    "type": "PassThrough",
                    "id": "202ce1de-0db3-4c02-9b53-da7a2e966a3f",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "moveV",
                    "type": "Button",
                    "id": "addff883-5734-450a-b956-5df3f57e7c3f",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "brake",
                    "type": "Button",
                    "id": "af02097a-6604-404a-87f4-f681e1e004b5",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "up_down",
                    "type": "Button",
                    "id": "04d7df2a-e576-48eb-9a32-fbe92507efb6",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "horizontal",
                    "id": "cc86c1f2-aead-4195-b653-23342413e5d8",
                    "path": "1DAxis",
                    "interactions": "Press",
                    "processors": "Clamp(min=-2,max=2)",
                    "groups": "",
                    "action": "moveH",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "Negative",
                    "id": "784dbc54-cac0-49b2-af2d-2d8a6e1e6f94",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "moveH",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Positive",
                    "id": "f19e29ff-f528-43b4-a8ca-d29486c10035",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "moveH",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "vertical",
                    "id": "e483ced5-0b6d-438a-bd9a-42b97b7b4d9c",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "moveV",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "10db0de0-62ab-4245-990e-0cd9f3e547ed",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "moveV",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "b3740106-a4c8-494d-957e-f7f525edf94c",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "moveV",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "jump",
                    "id": "315f30a4-5350-4c0f-ab15-1fa5204d5236",
                    "path": "1DAxis(minValue=0)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "brake",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "ae8a6466-754a-44a6-8984-5595f3c6e67a",
                    "path": "",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "083d4e7a-827e-4fcc-ba1e-21fe6b8ccf7e",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "brake",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "yAxis",
                    "id": "01fb9100-d16a-4126-a6c8-d9ed7b22c74f",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "up_down",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "070bd2df-0e78-49f4-b291-12697f4cd51b",
                    "path": "<Mouse>/rightButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "up_down",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "470750c3-df4f-4c46-af35-5efa687f6e86",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "up_down",
                    "isComposite": false,
                    "isPartOfComposite": true
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

namespace {

using Callback = void (CarInputs::ICarActionActions::*)(InputAction::CallbackContext);

// Which receiver callback each action's events go to, in subscription order.
struct Route {
    // Refers to an action held by the asset, so a Route must not outlive it; the methods below
    // build the table afresh on each call.
    InputAction& action;
    Callback callback;
};

// Subscribing and unsubscribing both walk this table, which keeps them covering the same actions.
// A new action needs a row here, and the array size has to grow with it.
std::array<Route, 4> routes(const CarInputs::CarActionActions& map) {
    using I = CarInputs::ICarActionActions;
    return {{{map.moveH(), &I::OnMoveH},
             {map.moveV(), &I::OnMoveV},
             {map.brake(), &I::OnBrake},
             {map.up_down(), &I::OnUp_down}}};
}

// Throws with the parser's own description of the error when the text cannot be read. That happens
// while CarInputs is still being constructed, so no half-built object is left behind.
std::unique_ptr<InputActionAsset> build(std::string_view description) {
    auto result = InputActionAsset::fromJson(description, "carInputs");
    if (!result) throw std::runtime_error(result.error().describe());
    // The asset is owned through a unique_ptr, which cannot be copied, so it is moved out of the
    // local result to the caller.
    return std::move(result.value());
}

}  // namespace

// The built-in description takes the same path as one passed in, so both are parsed and looked up
// alike.
CarInputs::CarInputs() : CarInputs(kDescription) {}

// asset is built in the initialiser list because the lookups in the body need it. A description
// passed in must use the same map and action names as kDescription.
CarInputs::CarInputs(std::string_view description) : asset(build(description)) {
    // The cached pointers lead into asset and are valid only as long as it lives. Finding them
    // once spares a search by name each time an action is read.
    m_carAction = asset->findActionMap("carAction", true);
    m_carAction_moveH = m_carAction->findAction("moveH", true);
    m_carAction_moveV = m_carAction->findAction("moveV", true);
    m_carAction_brake = m_carAction->findAction("brake", true);
    m_carAction_up_down = m_carAction->findAction("up_down", true);
}

CarInputs::~CarInputs() = default;

// Destroys the actions ahead of the wrapper itself. Remove receivers first, because unsubscribing
// goes through the actions. A second call finds everything null already and changes nothing.
void CarInputs::Dispose() {
    asset.reset();
    // What the cached parts pointed into is gone.
    m_carAction = nullptr;
    m_carAction_moveH = m_carAction_moveV = m_carAction_brake = m_carAction_up_down = nullptr;
}

// Callers must not come here after Dispose: the assert reports it in builds without NDEBUG, and
// the dereference below needs a live asset.
InputActionAsset& CarInputs::liveAsset() const {
    assert(asset && "CarInputs used after Dispose()");
    return *asset;
}

// Subscribes instance to three events on each of the four actions, twelve subscriptions in all.
// Null is ignored, and so is a receiver already listed, which would otherwise get each event
// twice. The list and the subscriptions keep the bare pointer, so a receiver has to be removed
// before it is destroyed.
void CarInputs::CarActionActions::AddCallbacks(ICarActionActions* instance) const {
    // The list lives in the wrapper, not in this object, which is why a const method can change
    // it.
    auto& receivers = m_Wrapper->m_CarActionActionsCallbackInterfaces;
    if (instance == nullptr || std::find(receivers.begin(), receivers.end(), instance) != receivers.end())
        return;
    receivers.push_back(instance);
    for (const Route& route : routes(*this)) {
        // The callback is copied into the lambda because route belongs to a temporary table that
        // is gone once the loop ends, while the subscription stays.
        auto forward = [instance, callback = route.callback](const InputAction::CallbackContext& context) {
            (instance->*callback)(context);
        };
        // instance is passed as the key by which UnregisterCallbacks later finds the subscription.
        // One callback receives all three events, so the receiver has to tell them apart from the
        // context.
        route.action.started.subscribe(instance, forward);
        route.action.performed.subscribe(instance, forward);
        route.action.canceled.subscribe(instance, forward);
    }
}

// Drops the subscriptions but leaves the receiver list alone; the caller updates that.
// SetCallbacks depends on this, since it calls here while looping over the list.
void CarInputs::CarActionActions::UnregisterCallbacks(ICarActionActions* instance) const {
    for (const Route& route : routes(*this)) {
        route.action.started.unsubscribe(instance);
        route.action.performed.unsubscribe(instance);
        route.action.canceled.unsubscribe(instance);
    }
}

void CarInputs::CarActionActions::RemoveCallbacks(ICarActionActions* instance) const {
    auto& receivers = m_Wrapper->m_CarActionActionsCallbackInterfaces;
    auto it = std::find(receivers.begin(), receivers.end(), instance);
    // A receiver that is not listed holds no subscriptions from AddCallbacks, so there is nothing
    // to undo.
    if (it == receivers.end()) return;
    receivers.erase(it);
    UnregisterCallbacks(instance);
}

// Makes instance the sole receiver in place of all earlier ones; passing null leaves none.
void CarInputs::CarActionActions::SetCallbacks(ICarActionActions* instance) const {
    auto& receivers = m_Wrapper->m_CarActionActionsCallbackInterfaces;
    for (ICarActionActions* receiver : receivers) UnregisterCallbacks(receiver);
    // Has to come before AddCallbacks. If instance was listed already, the loop has just
    // unsubscribed it, and with its entry still present AddCallbacks would return early and leave
    // it listed but without events.
    receivers.clear();
    AddCallbacks(instance);
}

}  // namespace greenlight
