/*
 * Tests a number against a range and words that range for messages. Both treat an infinite bound
 * as open, yet an infinite value is refused.
 */
#include "engine/core/valid_range.hpp"

#include <charconv>
#include <cmath>

namespace greenlight {

namespace {

// Whole bounds as plain digits (1000000, not 1e+06), the rest as their shortest form.
std::string number(double value) {
    // The 1e15 limit keeps the cast within long long and sends infinities to the branch below.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    // to_chars writes no terminator, so result.ptr marks the end.
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

bool ValidRange::contains(double value) const {
    if (!std::isfinite(value)) return false;
    if (minExclusive ? !(value > min) : !(value >= min)) return false;
    return value <= max;
}

std::string ValidRange::describe() const {
    const bool hasMin = std::isfinite(min);
    const bool hasMax = std::isfinite(max);
    // between(-1, 1) gives "from -1 to 1"; an exclusive minimum goes on to the "above" wording.
    if (hasMin && hasMax && !minExclusive) return "from " + number(min) + " to " + number(max);
    std::string text;
    if (hasMin) text = (minExclusive ? "above " : "at least ") + number(min);
    if (hasMax) text += (text.empty() ? "at most " : " and at most ") + number(max);
    return text.empty() ? std::string("finite") : text;
}

}  // namespace greenlight
