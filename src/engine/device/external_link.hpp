#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace greenlight {

// Opens `url` with the desktop's opener (xdg-open), which gets it as its only argument
// and no shell sees it; returns without waiting for it. Refused: an empty url, one with
// control characters, one starting with '-' (it would read as an option) and one with no
// scheme ("https:", "market:"). Ok once handed to the opener (whether a browser shows it
// is not known); otherwise the error says why not.
Status openExternalLink(std::string_view url);

// Takes every accepted url in place of the desktop's opener; an empty function puts the
// opener back. Process-wide.
using LinkOpener = std::function<void(const std::string& url)>;
void setLinkOpener(LinkOpener opener);

// Records accepted urls instead of opening them while it lives, then puts back the
// opener before it; tests and headless runs use it so no browser ever starts.
class LinkRecorder {
public:
    LinkRecorder();
    ~LinkRecorder();
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    const std::vector<std::string>& links() const { return links_; }

private:
    LinkOpener previous_;
    std::vector<std::string> links_;
};

}  // namespace greenlight
