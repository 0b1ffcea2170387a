#include "game/car_select_links.hpp"

// The build names the host of the maker's web site (the CMake setting of the same name).

namespace greenlight {
namespace {

constexpr std::string_view kPrivacyPolicyHost = GREENLIGHT_PRIVACY_POLICY_HOST;

}  // namespace

std::string privacyPolicyUrl() { return "https://" + std::string(kPrivacyPolicyHost) + "/privacy.html"; }

}  // namespace greenlight
