#pragma once

// dynamic_cast for components, made cheap for the look-ups every frame makes. A
// dynamic_cast that fails walks the component's class tree and, under the C++ ABI,
// compares type names as strings; look-ups miss far more often than they hit (a UI
// pass asks every object for its image, text, button and slider), so each target type
// remembers, per component class it has met, whether it fits and where it sits.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"

namespace greenlight::detail {

struct KnownCast {
    const std::type_info* from;  // the component's own (most derived) class
    std::ptrdiff_t offset;       // from the Component to the T inside it
    bool fits;
};

template <class T>
T* componentCast(Component* component) {
    if (!component) return nullptr;
    const std::type_info* type = &typeid(*component);
    // One list per target type and thread (no locks; a loading thread keeps its own),
    // ordered by address so that a scene with many component classes is searched fast.
    thread_local std::vector<KnownCast> known;
    const auto before = [](const KnownCast& k, const std::type_info* t) { return std::less<>{}(k.from, t); };
    const auto at = std::lower_bound(known.begin(), known.end(), type, before);
    if (at != known.end() && at->from == type) {
        // A class's place inside its own objects is the same in every one of them.
        return at->fits ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + at->offset) : nullptr;
    }
    T* cast = dynamic_cast<T*>(component);
    const std::ptrdiff_t offset =
        cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : 0;
    known.insert(at, {type, offset, cast != nullptr});
    return cast;
}

}  // namespace greenlight::detail
