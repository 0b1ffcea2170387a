#include "engine/device/external_link.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

// The opener and xdg-mime must not inherit the game's blocked or ignored signals.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// Starts `arguments` (found on PATH, no shell); 0 when it cannot be started, with the
// reason in `error`. With `output`, its standard output goes to that pipe.
pid_t spawn(std::vector<std::string> arguments, int* output, std::string& error) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeEnds[2] = {-1, -1};
    if (output && pipe(pipeEnds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    }
    SpawnAttributes attributes;
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, attributes.get(), argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    if (failed != 0) {
        if (pipeEnds[0] >= 0) close(pipeEnds[0]);
        error = "could not start " + arguments[0] + ": " + std::strerror(failed);
        return 0;
    }
    if (output) *output = pipeEnds[0];
    return child;
}

// The child's exit status; -1 when it did not exit normally.
int waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string schemeOf(const std::string& url) { return url.substr(0, url.find(':')); }

bool isWebPage(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// Whether the desktop names an application for links of this scheme.
bool desktopHandles(const std::string& scheme) {
    std::string ignored;
    int output = -1;
    const pid_t child =
        spawn({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme}, &output, ignored);
    if (!child) return false;
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = read(output, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0) answer.append(buffer, static_cast<std::size_t>(n));
    close(output);
    return waitFor(child) == 0 && answer.find_first_not_of(" \t\r\n") != std::string::npos;
}

ContentError linkError(std::string why) {
    ContentError error;
    error.message = std::move(why);
    return error;
}

// The opener may run as long as the browser it starts; a thread of its own waits for
// it, so that no finished opener is left as a zombie and the game never blocks, and
// tells the attempt how it went.
void waitForOpener(pid_t child, const LinkAttempt& attempt) {
    const int status = waitFor(child);
    attempt.finish(status == 0, "xdg-open could not open it (exit status " + std::to_string(status) + ")");
}

Result<LinkAttempt> startDesktopOpener(const std::string& url) {
    const LinkAttempt attempt = LinkAttempt::pending();
    const std::string scheme = schemeOf(url);
    std::string error;
    if (isWebPage(scheme)) {
        const pid_t child = spawn({"xdg-open", url}, nullptr, error);
        if (!child) return linkError(error);
        try {
            std::thread(waitForOpener, child, attempt).detach();
        } catch (const std::system_error&) {
            // Without a thread the finished opener stays a zombie until the game exits;
            // the link itself is on its way.
            attempt.finish(true);
        }
        return attempt;
    }
    // Asking the desktop first takes a moment, so that happens on the thread too.
    try {
        std::thread([url, scheme, attempt] {
            if (!desktopHandles(scheme)) {
                attempt.finish(false, "nothing on this computer opens " + scheme + ": links");
                return;
            }
            std::string why;
            const pid_t child = spawn({"xdg-open", url}, nullptr, why);
            if (!child) return attempt.finish(false, why);
            waitForOpener(child, attempt);
        }).detach();
    } catch (const std::system_error& e) {
        return linkError(e.what());
    }
    return attempt;
}

}  // namespace

struct LinkAttempt::Shared {
    mutable std::mutex mutex;
    State state = State::Opened;
    std::string failure;
};

LinkAttempt::LinkAttempt() : shared_(std::make_shared<Shared>()) {}

LinkAttempt LinkAttempt::pending() {
    LinkAttempt attempt;
    attempt.shared_->state = State::Pending;
    return attempt;
}

LinkAttempt LinkAttempt::failed(std::string why) {
    LinkAttempt attempt;
    attempt.finish(false, std::move(why));
    return attempt;
}

LinkAttempt::State LinkAttempt::state() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state;
}

std::string LinkAttempt::failure() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->failure;
}

void LinkAttempt::finish(bool opened, std::string why) const {
    std::lock_guard lock(shared_->mutex);
    shared_->state = opened ? State::Opened : State::Failed;
    if (!opened) shared_->failure = why.empty() ? "the link could not be opened" : std::move(why);
}

Result<LinkAttempt> openExternalLink(std::string_view url) {
    if (auto problem = problemWith(url)) return linkError(*problem);
    const std::string link(url);
    if (installedOpener()) {
        installedOpener()(link);
        return LinkAttempt();
    }
    return startDesktopOpener(link);
}

void setLinkOpener(LinkOpener opener) { installedOpener() = std::move(opener); }

LinkRecorder::LinkRecorder() : previous_(std::move(installedOpener())) {
    installedOpener() = [this](const std::string& url) { links_.push_back(url); };
}

LinkRecorder::~LinkRecorder() { installedOpener() = std::move(previous_); }

}  // namespace greenlight
