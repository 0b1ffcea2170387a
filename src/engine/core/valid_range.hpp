#pragma once

#include <limits>
#include <string>

namespace greenlight {

// The values a numeric editor field may hold. The scene loader reports a value outside
// as a content error, so that a mass of 0 or a gain of 1e30 never reaches the physics.
// Every bound is finite or open: an infinity is never a valid field value.
struct ValidRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;  // "above min" rather than "at least min"

    // min ≤ value ≤ max.
    static ValidRange between(double min, double max) { return {min, max, false}; }
    // min < value ≤ max.
    static ValidRange above(double min, double max) { return {min, max, true}; }
    // min ≤ value, with no upper bound but finiteness.
    static ValidRange atLeast(double min) { return {min, std::numeric_limits<double>::infinity(), false}; }

    bool contains(double value) const;
    // "above 0 and at most 1000000", "at least 0", "from -1 to 1".
    std::string describe() const;
};

}  // namespace greenlight
