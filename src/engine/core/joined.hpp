#pragma once

// Text made of a few parts: joined({"object '", id, "'"}). Appends into one string,
// which is what "literal" + std::string would do, without GCC 12's false -Wrestrict
// warning on that operator once it is inlined in a release build.

#include <initializer_list>
#include <string>
#include <string_view>

namespace greenlight {

inline std::string joined(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string out;
    out.reserve(size);
    for (std::string_view part : parts) out.append(part);
    return out;
}

}  // namespace greenlight
