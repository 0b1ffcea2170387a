#pragma once

// A named group of actions with the bindings that drive them, as one entry of an
// asset's "maps". Owned by its InputActionAsset.

#include <span>
#include <string>
#include <string_view>

#include "engine/input/input_action.hpp"
#include "engine/input/input_binding.hpp"

namespace greenlight {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset& asset() const { return *asset_; }

    std::span<InputAction* const> actions() const;
    std::span<const InputBinding> bindings() const;

    // By name (any letter case) or id (with or without braces). Nothing when absent,
    // unless throwIfNotFound: then InputActionNotFound naming the action and the map.
    InputAction* findAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    void enable();
    void disable();
    // Whether any of its actions is enabled.
    bool enabled() const;

private:
    friend class InputActionAsset;

    InputActionMap(InputActionAsset& asset, std::string name, std::string id)
        : asset_(&asset), name_(std::move(name)), id_(std::move(id)) {}

    InputActionAsset* asset_;
    std::string name_;
    std::string id_;
    // Ranges of the asset's flat lists: a map's actions and bindings are contiguous.
    std::size_t firstAction_ = 0, actionCount_ = 0;
    std::size_t firstBinding_ = 0, bindingCount_ = 0;
};

}  // namespace greenlight
