#include "engine/device/external_link.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/engine_context.hpp"

extern char** environ;

namespace greenlight {

namespace {

// What takes accepted links instead of the desktop's opener (tests, headless runs).
struct Openers {
    LinkOpener installed;
};

LinkOpener& installedOpener() { return EngineContext::instance().state<Openers>().installed; }

std::optional<std::string> problemWith(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.front() == '-') return "the link starts with '-' and would be read as an option";
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        if (byte < 0x20 || byte == 0x7f) {
            char text[96];
            std::snprintf(text, sizeof text, "the link has a control character (byte 0x%02x) at position %zu",
                          byte, i);
            return text;
        }
    }
    // scheme = letter *( letter / digit / "+" / "-" / "." ) ":"
    const std::size_t colon = url.find(':');
    bool schemeValid =
        colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(url[0]));
    for (std::size_t i = 1; schemeValid && i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        schemeValid = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    if (!schemeValid) return "the link has no scheme such as \"https:\"";
    return std::nullopt;
}

Status linkError(std::string why) {
    ContentError error;
    error.message = std::move(why);
    return error;
}

Status startDesktopOpener(const std::string& url) {
    // The opener must not inherit the game's blocked or ignored signals.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = "xdg-open";
    std::string argument = url;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return linkError("could not start xdg-open: " + std::string(std::strerror(error)));

    // The opener may run as long as the browser it starts; a thread of its own waits for
    // it so that no finished opener is left as a zombie and the game never blocks.
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the finished opener stays a zombie until the game exits; the
        // link itself is open.
    }
    return {};
}

}  // namespace

Status openExternalLink(std::string_view url) {
    if (auto problem = problemWith(url)) return linkError(*problem);
    const std::string link(url);
    if (installedOpener()) {
        installedOpener()(link);
        return {};
    }
    return startDesktopOpener(link);
}

void setLinkOpener(LinkOpener opener) { installedOpener() = std::move(opener); }

LinkRecorder::LinkRecorder() : previous_(std::move(installedOpener())) {
    installedOpener() = [this](const std::string& url) { links_.push_back(url); };
}

LinkRecorder::~LinkRecorder() { installedOpener() = std::move(previous_); }

}  // namespace greenlight
