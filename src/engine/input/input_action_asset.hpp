#pragma once

// A set of action maps built from an action-map description (JSON):
//
//   { "name": "...", "maps": [ { "name", "id", "actions": [...], "bindings": [...] } ],
//     "controlSchemes": [ { "name", "bindingGroup", "devices": [ { "devicePath",
//                           "isOptional", "isOR" } ] } ] }
//   action:  "name", "type" (Value, Button, PassThrough), "id", "expectedControlType",
//            "processors", "interactions", "initialStateCheck"
//   binding: "name", "id", "path", "interactions", "processors", "groups", "action",
//            "isComposite", "isPartOfComposite"
//
// A composite binding ("path": "1DAxis(minValue=0)") is followed by its parts, named
// "negative" and "positive" in any letter case; an empty path binds a part or a
// binding to nothing. Ids, where given, are distinct GUID texts (8-4-4-4-12 hex).
// Processors: value_processor.hpp; interactions: press_interaction.hpp; control
// paths: control_path.hpp.
//
// The asset owns its maps, actions and bindings; it is neither copied nor moved, so
// references to them stay valid for its lifetime.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/input/control_path.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_action_map.hpp"
#include "engine/input/input_binding.hpp"

namespace greenlight {

struct InputControlScheme {
    struct Device {
        std::string devicePath;
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<Device> devices;
};

class InputActionAsset {
public:
    // `source` (a file name, say) is the error's file. Its message names the map,
    // action or binding and the field; for JSON syntax errors, line and column.
    static Result<std::unique_ptr<InputActionAsset>> fromJson(std::string_view text,
                                                              std::string_view source = "input actions");

    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    std::span<InputActionMap* const> actionMaps() const { return maps_; }
    // Every action, map by map in the written order.
    std::span<InputAction* const> actions() const { return actions_; }
    auto begin() const { return actions().begin(); }
    auto end() const { return actions().end(); }
    // Every binding, map by map in the written order.
    std::span<const InputBinding> bindings() const { return bindings_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }

    // By name (any letter case) or id. Nothing when absent, unless throwIfNotFound:
    // then InputActionNotFound naming the map.
    InputActionMap* findActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // "map/action", a bare action name (the first map that has it) or an action id.
    InputAction* findAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The index in bindings() of the first binding the mask matches, and its action;
    // -1 and null when none does.
    int findBinding(const InputBinding& mask, InputAction*& action) const;
    bool contains(const InputAction& action) const;

    void enable();
    void disable();
    // Whether any action is enabled.
    bool enabled() const;

    // When set, only bindings the mask matches drive actions (for a composite: the
    // parts it matches).
    const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
    void setBindingMask(std::optional<InputBinding> mask) { bindingMask_ = std::move(mask); }
    // When set, only bindings to these devices drive actions.
    const std::optional<std::vector<DeviceKind>>& devices() const { return devices_; }
    void setDevices(std::optional<std::vector<DeviceKind>> devices) { devices_ = std::move(devices); }

private:
    friend class InputAction;
    friend class InputActionMap;
    class Reader;

    InputActionAsset() = default;

    // Whether the binding at `index` of bindings(), a control of `device`, may drive
    // its action under the mask and the device list.
    bool uses(int index, DeviceKind device) const;

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> mapStorage_;
    std::vector<InputActionMap*> maps_;
    std::vector<std::unique_ptr<InputAction>> actionStorage_;
    std::vector<InputAction*> actions_;
    std::vector<InputBinding> bindings_;
    std::vector<InputControlScheme> controlSchemes_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<DeviceKind>> devices_;
};

}  // namespace greenlight
