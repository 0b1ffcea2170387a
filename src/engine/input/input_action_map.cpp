/*
 * Gives a map its view of the asset's flat action and binding lists and runs lookup, enabling and
 * disabling over that slice. The map stores only offsets and counts, so each call builds its span
 * anew from the asset's current vectors.
 */
#include "engine/input/input_action_map.hpp"

#include <algorithm>

#include "engine/input/input_action_asset.hpp"
#include "engine/input/text_compare.hpp"

namespace greenlight {

std::span<InputAction* const> InputActionMap::actions() const {
    // The span points into the asset's vector and dangles if that vector reallocates.
    return std::span<InputAction* const>(asset_->actions_).subspan(firstAction_, actionCount_);
}

std::span<const InputBinding> InputActionMap::bindings() const {
    return std::span<const InputBinding>(asset_->bindings_).subspan(firstBinding_, bindingCount_);
}

InputAction* InputActionMap::findAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (InputAction* action : actions()) {
        if (matchesNameOrId(action->name(), action->id(), nameOrId)) return action;
    }
    if (throwIfNotFound) {
        throw InputActionNotFound("no action '" + std::string(nameOrId) + "' in action map '" + name_ + "'");
    }
    return nullptr;
}

void InputActionMap::enable() {
    // Goes in written order, which becomes the update order of the actions this newly enables.
    for (InputAction* action : actions()) action->enable();
}

void InputActionMap::disable() {
    for (InputAction* action : actions()) action->disable();
}

bool InputActionMap::enabled() const {
    auto list = actions();
    return std::any_of(list.begin(), list.end(), [](const InputAction* a) { return a->enabled(); });
}

}  // namespace greenlight
