/*
 * Starts an Xvfb child and learns through a pipe which display number it took. The constructor
 * blocks until that number arrives or the time runs out, then fills either display_ or error_. The
 * destructor stops the child and waits for it, so the display lasts exactly as long as the object.
 */
#include "support/private_x_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <vector>

extern char** environ;

namespace greenlight::testing {
namespace {

constexpr int kDisplayFd = 3;  // where Xvfb finds the pipe's writing end

// Reads what Xvfb writes on `fd` up to its newline, for at most `seconds`.
std::string readLine(int fd, double seconds) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Worked out anew for every byte, so the limit covers the whole line and not each wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return line;
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n') return line;
        line += c;
    }
}

}  // namespace

PrivateXServer::PrivateXServer(const std::string& xvfb, const std::string& screen, double startSeconds) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = "cannot make a pipe for Xvfb";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // dup2 leaves the copy without close-on-exec: only Xvfb gets the writing end.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kDisplayFd);
    const std::string fd = std::to_string(kDisplayFd);
    std::vector<std::string> args{xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay unchanged until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, the pipe could not reach end of file, and an Xvfb
    // that died early would cost the full waiting time.
    close(pipeFds[1]);
    if (spawned != 0) {
        // The pid is unspecified after a failed spawn; -1 tells the destructor that there is no
        // child.
        pid_ = -1;
        error_ = "cannot start " + xvfb;
    } else if (const std::string number = readLine(pipeFds[0], startSeconds); number.empty()) {
        error_ = "Xvfb did not say its display number within " + std::to_string(startSeconds) + " s";
    } else {
        display_ = ":" + number;
    }
    close(pipeFds[0]);
}

PrivateXServer::~PrivateXServer() {
    // kill with -1 would signal every process this user may signal, so a failed spawn must end
    // here.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace greenlight::testing
