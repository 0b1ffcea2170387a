#pragma once

// A binding of an action as the action evaluates it: a plain control, or a 1D-axis
// composite with its two parts. Built by the action-map reader from the written
// bindings; indices refer to InputActionAsset::bindings().

#include <optional>
#include <vector>

#include "engine/input/axis_composite.hpp"
#include "engine/input/control_path.hpp"
#include "engine/input/value_processor.hpp"

namespace greenlight {

struct ActionBinding {
    struct Part {
        int index = -1;                      // -1: the composite has no such part
        std::optional<ControlPath> control;  // empty path: bound to nothing
        std::vector<ValueProcessor> processors;
    };

    int index = -1;
    std::optional<ControlPath> control;  // plain bindings; empty path: bound to nothing
    std::optional<AxisComposite> composite;
    Part negative, positive;  // composites only
    std::vector<ValueProcessor> processors;
};

}  // namespace greenlight
