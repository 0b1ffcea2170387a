#pragma once

// One call that a widget event makes: a named reflected operation of a component, with
// the argument the scene gives. Written in scenes as
//   {"target": "controls", "operation": "VehicleAccelForward", "argument": 1}
// where the target is the id of a component, or of an object whose first component
// with that operation is meant; the argument is left out (or null) for operations
// without one, and is an integer, a number or true/false for int, float and bool
// operations. The loader checks that the operation exists and takes that argument.

#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight::ui {

struct OperationCall {
    Ref<Component> target;
    std::string operation;
    OperationArgument argument;

    // Runs the operation; a target destroyed since the load is skipped with a warning.
    void invoke() const;
    // The argument as a timeline names it: "7", "1", "0.5", "true"; empty for none.
    std::string argumentText() const;
    // Whether `text` names this binding's argument (as text, or as the same number).
    bool argumentMatches(std::string_view text) const;
};

// Runs each call in order, including calls that an earlier one adds to `calls`.
void invokeAll(const std::vector<OperationCall>& calls);

}  // namespace greenlight::ui

template <>
struct greenlight::FieldCodec<greenlight::ui::OperationCall> {
    static void read(const Json& v, greenlight::ui::OperationCall& out, FieldReader& r);
    static Json write(const greenlight::ui::OperationCall& v, FieldWriter& w);
};
