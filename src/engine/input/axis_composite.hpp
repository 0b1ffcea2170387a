#pragma once

// The 1D-axis composite ("1DAxis(minValue=..,maxValue=..,whichSideWins=..)"): a
// negative and a positive part make one axis. Its rest value is the midpoint of
// [minValue, maxValue]; the negative part pulls toward minValue, the positive one
// toward maxValue, each in proportion to how far it is pressed (0..1). With both
// parts pressed, whichSideWins decides: 0 neither (the midpoint), 1 positive,
// 2 negative.

#include "engine/input/parameter_list.hpp"

namespace greenlight {

enum class WhichSideWins { Neither = 0, Positive = 1, Negative = 2 };

struct AxisComposite {
    float minValue = -1;
    float maxValue = 1;
    WhichSideWins whichSideWins = WhichSideWins::Neither;

    // Throws std::invalid_argument for unknown parameters, minValue not below maxValue
    // or a whichSideWins other than 0, 1, 2.
    static AxisComposite fromParameters(const NamedParameters& entry);

    // `negative` and `positive` are how far each part is pressed, 0..1.
    float evaluate(float negative, float positive) const;
    // How far `value` lies from the rest value toward its end, 0..1.
    float magnitude(float value) const;
};

}  // namespace greenlight
