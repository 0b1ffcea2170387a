/*
 * Resolves names, ids and binding masks to the asset's maps, actions and bindings, and decides
 * which bindings may drive an action. Lookups walk the maps in written order and leave the action
 * part to the map's own findAction, so the first match wins. Enabling and disabling pass down
 * through the maps to each action. The mask and device list are read afresh on every uses() call,
 * so a change applies from the next one.
 */
#include "engine/input/input_action_asset.hpp"

#include <algorithm>

#include "engine/input/text_compare.hpp"

namespace greenlight {

// Members are destroyed in reverse order of declaration: the actions go before the maps they point
// to, but after the binding list is gone.
InputActionAsset::~InputActionAsset() = default;

InputActionMap* InputActionAsset::findActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (InputActionMap* map : maps_) {
        if (matchesNameOrId(map->name(), map->id(), nameOrId)) return map;
    }
    if (throwIfNotFound) {
        throw InputActionNotFound("no action map '" + std::string(nameOrId) + "' in input actions '" + name_ +
                                  "'");
    }
    return nullptr;
}

InputAction* InputActionAsset::findAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    // Only the first slash splits, so "a/b/c" means action "b/c" in map "a". The lookups inside
    // don't throw, which lets the error below quote the full text.
    if (std::size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = findActionMap(nameOrId.substr(0, slash))) {
            found = map->findAction(nameOrId.substr(slash + 1));
        }
    } else {
        for (InputActionMap* map : maps_) {
            if ((found = map->findAction(nameOrId))) break;
        }
    }
    if (!found && throwIfNotFound) {
        throw InputActionNotFound("no action '" + std::string(nameOrId) + "' in input actions '" + name_ +
                                  "'");
    }
    return found;
}

int InputActionAsset::findBinding(const InputBinding& mask, InputAction*& action) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (!mask.matches(bindings_[i])) continue;
        // The reader has checked that every binding names an action of its own map.
        auto owner = std::find_if(maps_.begin(), maps_.end(), [i](const InputActionMap* m) {
            // A half-open range: a map with first binding 3 and count 2 owns 3 and 4, and an empty
            // map owns none.
            return i >= m->firstBinding_ && i < m->firstBinding_ + m->bindingCount_;
        });
        action = (*owner)->findAction(bindings_[i].action);
        return static_cast<int>(i);
    }
    action = nullptr;
    return -1;
}

bool InputActionAsset::contains(const InputAction& action) const {
    return &action.actionMap().asset() == this;
}

void InputActionAsset::enable() {
    for (InputActionMap* map : maps_) map->enable();
}

void InputActionAsset::disable() {
    for (InputActionMap* map : maps_) map->disable();
}

bool InputActionAsset::enabled() const {
    return std::any_of(maps_.begin(), maps_.end(), [](const InputActionMap* m) { return m->enabled(); });
}

bool InputActionAsset::uses(int index, DeviceKind device) const {
    // Both filters must pass. A device list that is set but empty rejects every binding, unlike
    // one that is not set.
    if (devices_ && std::find(devices_->begin(), devices_->end(), device) == devices_->end()) return false;
    return !bindingMask_ || bindingMask_->matches(bindings_[static_cast<std::size_t>(index)]);
}

}  // namespace greenlight
