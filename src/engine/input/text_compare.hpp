#pragma once

// Letter-case-insensitive comparison of ASCII names: key names, control paths, action
// and map names and ids are all matched this way.

#include <algorithm>
#include <string_view>

namespace greenlight {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// Whether `nameOrId` is `name`, or `id` with or without braces. An empty id matches
// nothing.
constexpr bool matchesNameOrId(std::string_view name, std::string_view id, std::string_view nameOrId) {
    if (equalsIgnoringCase(name, nameOrId)) return true;
    if (nameOrId.size() >= 2 && nameOrId.front() == '{' && nameOrId.back() == '}') {
        nameOrId = nameOrId.substr(1, nameOrId.size() - 2);
    }
    return !id.empty() && equalsIgnoringCase(id, nameOrId);
}

}  // namespace greenlight
