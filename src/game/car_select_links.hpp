#pragma once

// The two pages the garage's menu opens outside the game.

#include <string>
#include <string_view>

namespace greenlight {

// The maker's privacy-policy page, privacy.html at the root of its web site over HTTPS.
// The host is a setting of the build (GREENLIGHT_PRIVACY_POLICY_HOST).
std::string privacyPolicyUrl();

// The app store's search for the maker's games.
inline constexpr std::string_view kMoreGamesUrl = "market://search?q=Vorbeck Games";

}  // namespace greenlight
