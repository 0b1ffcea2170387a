#pragma once

// How a collect effect sounds and how its icons leave the pop position. Scenes name the
// values ("AtEnd", "Explosion") or give their numbers.

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace greenlight {

enum class CollectSoundMode {
    NoSound = 0,      // icons fly silently
    AtBeginning = 1,  // the collect sound plays as an icon pops out
    AtEnd = 2,        // the collect sound plays as an icon reaches the counter
};

enum class CollectExpansionMode {
    Upward = 0,     // icons rise with a random sideways spread
    Explosion = 1,  // icons fly out in a random direction
};

}  // namespace greenlight

template <>
struct greenlight::EnumNames<greenlight::CollectSoundMode> {
    using M = greenlight::CollectSoundMode;
    static constexpr std::array<std::pair<M, std::string_view>, 3> values{
        {{M::NoSound, "NoSound"}, {M::AtBeginning, "AtBeginning"}, {M::AtEnd, "AtEnd"}}};
};

template <>
struct greenlight::EnumNames<greenlight::CollectExpansionMode> {
    using M = greenlight::CollectExpansionMode;
    static constexpr std::array<std::pair<M, std::string_view>, 2> values{
        {{M::Upward, "Upward"}, {M::Explosion, "Explosion"}}};
};
