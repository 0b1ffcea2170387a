#include "game/car_select_links.hpp"

// The build names the host of the maker's web site; a build that does not points the
// link at the documentation domain, which no one owns.
#ifndef GREENLIGHT_PRIVACY_POLICY_HOST
#define GREENLIGHT_PRIVACY_POLICY_HOST "example.com"
#endif

namespace greenlight {
namespace {

constexpr std::string_view kPrivacyPolicyHost = GREENLIGHT_PRIVACY_POLICY_HOST;

}  // namespace

std::string privacyPolicyUrl() { return "https://" + std::string(kPrivacyPolicyHost) + "/privacy.html"; }

}  // namespace greenlight
