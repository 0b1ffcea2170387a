/*
 * Compares a mask binding with another binding, field by field, where an empty mask text accepts
 * anything. Groups are the exception to plain comparison: one shared entry between the two lists
 * is enough.
 */
#include "engine/input/input_binding.hpp"

#include <string_view>

#include "engine/input/text_compare.hpp"

namespace greenlight {

namespace {

// Calls `f` for every non-empty group of a ';'-separated list until it returns true.
template <typename F>
bool anyGroup(std::string_view groups, F f) {
    while (!groups.empty()) {
        std::size_t semicolon = groups.find(';');
        // With no semicolon left this takes the whole rest. "a;;b" yields "a" and "b"; spaces are
        // kept as part of a group.
        std::string_view group = groups.substr(0, semicolon);
        if (!group.empty() && f(group)) return true;
        if (semicolon == std::string_view::npos) break;
        groups.remove_prefix(semicolon + 1);
    }
    return false;
}

bool agrees(const std::string& mask, const std::string& value) {
    return mask.empty() || equalsIgnoringCase(mask, value);
}

}  // namespace

bool InputBinding::matches(const InputBinding& binding) const {
    if (!agrees(name, binding.name) || !agrees(id, binding.id) || !agrees(path, binding.path) ||
        !agrees(action, binding.action)) {
        return false;
    }
    if (groups.empty()) return true;
    // Mask groups "x;y" match a binding in "Y;z" through y. A binding without groups fails here.
    return anyGroup(groups, [&binding](std::string_view wanted) {
        return anyGroup(binding.groups,
                        [wanted](std::string_view has) { return equalsIgnoringCase(wanted, has); });
    });
}

}  // namespace greenlight
