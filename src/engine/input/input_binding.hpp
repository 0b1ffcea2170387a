#pragma once

// One entry of an action map's "bindings", as written in the description. Composite
// heads ("1DAxis") are followed by their parts; see InputActionAsset for the format.

#include <string>

namespace greenlight {

struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups;  // binding groups, separated by ';'
    std::string action;  // name or id of the action in the same map
    bool isComposite = false;
    bool isPartOfComposite = false;

    // Used as a mask: whether `binding` agrees with every non-empty text of this one
    // among name, id, path, groups and action. Texts compare in any letter case; a
    // mask's groups match when the binding is in any of them.
    bool matches(const InputBinding& binding) const;
};

}  // namespace greenlight
