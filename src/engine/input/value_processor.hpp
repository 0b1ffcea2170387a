#pragma once

// Processors change a binding's or an action's value after it is read:
//   Clamp(min=a,max=b)          limit to [a, b]
//   Invert                      negate
//   Scale(factor=f)             multiply by f (default 1)
//   Normalize(min=a,max=b,zero=z)
//                               map [a, b] onto [0, 1], or onto [-1, 1] with z at 0 when
//                               z lies above a (defaults 0, 1, 0)

#include <string_view>
#include <vector>

#include "engine/input/parameter_list.hpp"

namespace greenlight {

class ValueProcessor {
public:
    // Throws std::invalid_argument for an unknown name, unknown parameters or bounds
    // that are the wrong way round.
    static ValueProcessor fromParameters(const NamedParameters& entry);

    float apply(float value) const;

private:
    enum class Kind { Clamp, Invert, Scale, Normalize };
    ValueProcessor(Kind kind, float a, float b, float c) : kind_(kind), a_(a), b_(b), c_(c) {}

    Kind kind_;
    float a_, b_, c_;  // Clamp: min, max; Scale: factor; Normalize: min, max, zero
};

// The processors of a "processors" text, in the order they apply.
std::vector<ValueProcessor> parseProcessors(std::string_view text);

float applyProcessors(const std::vector<ValueProcessor>& processors, float value);

}  // namespace greenlight
