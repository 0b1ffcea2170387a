/*
 * Builds processors from parsed entries and runs values through them. Bounds are checked once, in
 * fromParameters, so apply can clamp and divide without testing them again. Each kind stores its
 * numbers in the same three fields, which apply reads according to the kind.
 */
#include "engine/input/value_processor.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/input/text_compare.hpp"

namespace greenlight {

namespace {

// Normalize divides by the range, so it needs a range that is not empty; Clamp may pin
// the value to one number.
void requireOrdered(const NamedParameters& entry, float low, float high, bool allowEqual) {
    // A NaN bound fails both comparisons and so throws as well.
    if (low < high || (allowEqual && low == high)) return;
    throw std::invalid_argument("'" + entry.name + "' needs min below max, has min=" + std::to_string(low) +
                                " max=" + std::to_string(high));
}

}  // namespace

ValueProcessor ValueProcessor::fromParameters(const NamedParameters& entry) {
    if (equalsIgnoringCase(entry.name, "Clamp")) {
        entry.requireKnown({"min", "max"});
        // Both bounds default to 0, so Clamp(min=1) alone throws because 1 lies above the default
        // max.
        float low = entry.get("min", 0), high = entry.get("max", 0);
        requireOrdered(entry, low, high, true);
        return {Kind::Clamp, low, high, 0};
    }
    if (equalsIgnoringCase(entry.name, "Invert")) {
        entry.requireKnown({});
        return {Kind::Invert, 0, 0, 0};
    }
    if (equalsIgnoringCase(entry.name, "Scale")) {
        entry.requireKnown({"factor"});
        return {Kind::Scale, entry.get("factor", 1), 0, 0};
    }
    if (equalsIgnoringCase(entry.name, "Normalize")) {
        entry.requireKnown({"min", "max", "zero"});
        float low = entry.get("min", 0), high = entry.get("max", 1);
        requireOrdered(entry, low, high, false);
        // Keeping zero inside [min, max] lets apply treat a zero at either end as a special case
        // and divide by positive spans otherwise.
        return {Kind::Normalize, low, high, std::clamp(entry.get("zero", 0), low, high)};
    }
    throw std::invalid_argument("unknown processor '" + entry.name + "'");
}

float ValueProcessor::apply(float value) const {
    switch (kind_) {
        case Kind::Clamp:
            return std::clamp(value, a_, b_);
        case Kind::Invert:
            return -value;
        case Kind::Scale:
            return value * a_;
        case Kind::Normalize: {
            float v = std::clamp(value, a_, b_);
            float low = a_, high = b_, zero = c_;
            // With zero at the low end there is no negative side, and zero - low would be an empty
            // span.
            if (zero <= low) return (v - low) / (high - low);
            // Each side is scaled by its own span: for min=0, max=10, zero=4, a value of 7 gives
            // 3/6 = 0.5 and 1 gives -3/4 = -0.75. If zero equals max, the upper side is empty and
            // gives 0.
            if (v >= zero) return zero < high ? (v - zero) / (high - zero) : 0.0f;
            return -(zero - v) / (zero - low);
        }
    }
    return value;
}

std::vector<ValueProcessor> parseProcessors(std::string_view text) {
    std::vector<ValueProcessor> result;
    for (const NamedParameters& entry : parseParameterList(text))
        result.push_back(ValueProcessor::fromParameters(entry));
    return result;
}

float applyProcessors(const std::vector<ValueProcessor>& processors, float value) {
    // Order matters: 0.8 through Scale(factor=2) then Clamp(max=1) gives 1, the other way round
    // 1.6.
    for (const ValueProcessor& p : processors) value = p.apply(value);
    return value;
}

}  // namespace greenlight
