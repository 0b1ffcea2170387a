#pragma once

// The "Name(key=value,...)" lists of action maps: processors ("Clamp(min=-2,max=2)"),
// interactions ("Press") and composite paths ("1DAxis(minValue=0)"). Several entries
// are separated by commas outside the parentheses. Values are numbers.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace greenlight {

struct NamedParameters {
    std::string name;
    std::vector<std::pair<std::string, float>> parameters;  // in the order written

    // The value given for `key` (any letter case), or `fallback`.
    float get(std::string_view key, float fallback) const;
    // Throws std::invalid_argument naming the first parameter not in `known`.
    void requireKnown(std::initializer_list<std::string_view> known) const;
};

// An empty or blank text is an empty list. Throws std::invalid_argument naming what is
// malformed (a missing parenthesis, a parameter without '=', a value that is no number).
std::vector<NamedParameters> parseParameterList(std::string_view text);

}  // namespace greenlight
