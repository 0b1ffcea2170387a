/*
 * Turns two press amounts into one axis value, and an axis value back into a distance from rest.
 * fromParameters checks the settings once; evaluate and magnitude then rely on minValue being
 * below maxValue. With 0 and 10 the rest value is 5: a positive part pressed 0.5 gives 7.5, and
 * magnitude(7.5) is 2.5 / 5 = 0.5.
 */
#include "engine/input/axis_composite.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/math.hpp"

namespace greenlight {

AxisComposite AxisComposite::fromParameters(const NamedParameters& entry) {
    entry.requireKnown({"minValue", "maxValue", "whichSideWins"});
    AxisComposite axis;
    axis.minValue = entry.get("minValue", axis.minValue);
    axis.maxValue = entry.get("maxValue", axis.maxValue);
    // Written as a negation so that NaN is rejected too. Equal limits would make magnitude divide
    // by zero.
    if (!(axis.minValue < axis.maxValue)) {
        throw std::invalid_argument("'" + entry.name + "' needs minValue below maxValue, has minValue=" +
                                    std::to_string(axis.minValue) +
                                    " maxValue=" + std::to_string(axis.maxValue));
    }
    float side = entry.get("whichSideWins", 0);
    if (side != 0 && side != 1 && side != 2) {
        throw std::invalid_argument("'" + entry.name + "' needs whichSideWins 0, 1 or 2, has " +
                                    std::to_string(side));
    }
    // The check above leaves only whole numbers that the enum has.
    axis.whichSideWins = static_cast<WhichSideWins>(static_cast<int>(side));
    return axis;
}

float AxisComposite::evaluate(float negative, float positive) const {
    negative = std::clamp(negative, 0.0f, 1.0f);
    positive = std::clamp(positive, 0.0f, 1.0f);
    bool negativePressed = negative > 0;
    bool positivePressed = positive > 0;
    if (negativePressed && positivePressed) {
        if (whichSideWins == WhichSideWins::Positive) negativePressed = false;
        if (whichSideWins == WhichSideWins::Negative) positivePressed = false;
    }
    float mid = (minValue + maxValue) * 0.5f;
    // Equal flags mean that neither part is pressed or that both are and neither wins.
    if (negativePressed == positivePressed) return mid;
    return negativePressed ? lerp(mid, minValue, negative) : lerp(mid, maxValue, positive);
}

float AxisComposite::magnitude(float value) const {
    float mid = (minValue + maxValue) * 0.5f;
    return std::clamp(std::fabs(value - mid) / (maxValue - mid), 0.0f, 1.0f);
}

}  // namespace greenlight
