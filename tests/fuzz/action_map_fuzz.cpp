// Fuzz target: an action-map description as the input-actions service reads it. Any text
// gives an asset or an error message; with an asset, every action is read once.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/input_action.hpp"
#include "engine/input/input_action_asset.hpp"
#include "engine/input/input_action_map.hpp"

using namespace greenlight;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto loaded = InputActionAsset::fromJson(text, "fuzz");
    if (!loaded) return 0;
    for (InputActionMap* map : loaded.value()->actionMaps()) {
        map->enable();
        for (InputAction* action : map->actions()) (void)action->readValue<float>();
        map->disable();
    }
    return 0;
}
