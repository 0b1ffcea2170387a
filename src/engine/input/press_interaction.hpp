#pragma once

// The "Press" interaction: an action driven by it is pressed once its actuation (0..1)
// reaches pressPoint and released once it falls below releasePoint(), which is lower
// so that an analog trigger resting near the press point does not chatter.
//
//   behavior 0, press only:        press -> started, performed; release -> canceled
//   behavior 1, release only:      press -> started;            release -> performed
//   behavior 2, press and release: press -> started, performed; release -> performed
//
// A Button action without an interaction behaves as Press with the defaults.

#include <optional>
#include <string_view>

namespace greenlight {

enum class PressBehavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };

struct PressInteraction {
    float pressPoint = 0.5f;
    PressBehavior behavior = PressBehavior::PressOnly;

    float releasePoint() const { return pressPoint * 0.75f; }
    bool operator==(const PressInteraction&) const = default;
};

// The interaction of an "interactions" text; nothing for an empty text. Throws
// std::invalid_argument for an unknown interaction, unknown parameters, a press point
// outside (0, 1] or more than one interaction.
std::optional<PressInteraction> parseInteractions(std::string_view text);

}  // namespace greenlight
