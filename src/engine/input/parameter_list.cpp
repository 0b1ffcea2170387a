/*
 * Splits a text into entries at the commas outside parentheses, then each entry into a name and
 * its numbers. parseParameterList cuts the pieces and checks the parentheses, parseEntry takes one
 * trimmed piece apart, and parseNumber converts each value. Malformed text throws, so a caller
 * never receives a partial list. Keys are stored as written and compared without regard to case
 * when they are looked up.
 */
#include "engine/input/parameter_list.hpp"

#include <charconv>
#include <stdexcept>

#include "engine/input/text_compare.hpp"

namespace greenlight {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

float parseNumber(std::string_view entry, std::string_view key, std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // "2x" instead of reading it as 2.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("parameter '" + std::string(key) + "' of '" + std::string(entry) +
                                    "' is not a number: '" + std::string(text) + "'");
    }
    return value;
}

NamedParameters parseEntry(std::string_view entry) {
    NamedParameters result;
    std::size_t open = entry.find('(');
    result.name = trim(entry.substr(0, open));
    if (result.name.empty())
        throw std::invalid_argument("entry without a name in '" + std::string(entry) + "'");
    if (open == std::string_view::npos) return result;
    if (entry.back() != ')')
        throw std::invalid_argument("'" + std::string(entry) + "' lacks its closing ')'");
    // Takes what lies between the parentheses: "Clamp(min=-2)" has 13 characters and '(' at 5,
    // which leaves the 6 characters "min=-2".
    std::string_view inside = entry.substr(open + 1, entry.size() - open - 2);
    if (trim(inside).empty()) return result;
    while (true) {
        std::size_t comma = inside.find(',');
        std::string_view item = inside.substr(0, comma);
        std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            throw std::invalid_argument("parameter '" + std::string(trim(item)) + "' of '" + result.name +
                                        "' has no '=value'");
        }
        std::string_view key = trim(item.substr(0, equals));
        result.parameters.emplace_back(std::string(key),
                                       parseNumber(result.name, key, trim(item.substr(equals + 1))));
        // A comma with nothing after it, as in "min=1,", leads to one more round with an empty
        // item, which throws for lack of '='.
        if (comma == std::string_view::npos) break;
        inside.remove_prefix(comma + 1);
    }
    return result;
}

}  // namespace

float NamedParameters::get(std::string_view key, float fallback) const {
    for (const auto& [k, v] : parameters) {
        // The first match wins when a key is given twice.
        if (equalsIgnoringCase(k, key)) return v;
    }
    return fallback;
}

void NamedParameters::requireKnown(std::initializer_list<std::string_view> known) const {
    for (const auto& [k, v] : parameters) {
        bool found = false;
        for (std::string_view name : known) found = found || equalsIgnoringCase(k, name);
        if (!found) throw std::invalid_argument("'" + name + "' has no parameter '" + k + "'");
    }
}

std::vector<NamedParameters> parseParameterList(std::string_view text) {
    std::vector<NamedParameters> result;
    if (trim(text).empty()) return result;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // One step past the end counts as a comma, so the last entry is cut off by the same branch
        // as the others. "Press," therefore yields an empty second entry, which parseEntry
        // rejects.
        char c = i < text.size() ? text[i] : ',';
        if (c == '(') {
            if (++depth > 1) throw std::invalid_argument("nested '(' in '" + std::string(text) + "'");
        } else if (c == ')') {
            if (--depth < 0) throw std::invalid_argument("unmatched ')' in '" + std::string(text) + "'");
        } else if (c == ',' && depth == 0) {
            result.push_back(parseEntry(trim(text.substr(start, i - start))));
            start = i + 1;
        }
    }
    // With a parenthesis still open the final comma is not at depth 0, so the last entry was not
    // added and the list must not be returned.
    if (depth != 0) throw std::invalid_argument("'" + std::string(text) + "' lacks its closing ')'");
    return result;
}

}  // namespace greenlight
