#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace greenlight {

// What became of a link handed to the desktop's opener, known only once the opener has
// finished (xdg-open passes the link on to a browser and exits; without one it fails).
// Read it from the main thread as often as wanted; the opener's waiting thread fills it.
class LinkAttempt {
public:
    enum class State { Pending, Opened, Failed };
    LinkAttempt();  // opened: a link that went to a recorder
    static LinkAttempt pending();
    static LinkAttempt failed(std::string why);

    State state() const;
    std::string failure() const;  // why, once failed

    // The opener's side: opened, or failed for the reason given.
    void finish(bool opened, std::string why = {}) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// Opens `url` with the desktop's opener (xdg-open), which gets it as its only argument
// and no shell sees it; returns without waiting for it. Refused: an empty url, one with
// control characters, one starting with '-' (it would read as an option) and one with no
// scheme ("https:", "market:"). A link whose scheme is not a web page's (http, https) is
// opened only when the desktop names an application for it (xdg-mime): "market:" has
// none on a desktop, and a browser would only show an error page. Ok once handed to the
// opener, with the attempt that later tells whether the opener managed; otherwise the
// error says why not.
Result<LinkAttempt> openExternalLink(std::string_view url);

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
