/*
 * Runs a child process to its end and collects what it writes on standard output and standard
 * error. runProgram merges the environment, spawns the child with a pipe on each stream, drains
 * both pipes in one poll loop and then reaps the child. The pipes are read together because a
 * child blocked on a full one, while only the other was read, would never finish.
 */
#include "support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace greenlight::testing {

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options) {
    // Close-on-exec, so only the dup2'd copies reach the program: a grandchild that outlives
    // it (an X server it started) must not hold the pipes open and keep the reads below waiting.
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> names;  // the added entries replace inherited ones of the same name
    // The name keeps its '=', so that "DISPLAY=:5" gives "DISPLAY=" and replaces only that
    // variable, not one whose name merely starts the same.
    for (const std::string& entry : options.environment)
        names.push_back(entry.substr(0, entry.find('=') + 1));
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        bool replaced = false;
        for (const std::string& name : names) replaced = replaced || entry.substr(0, name.size()) == name;
        if (!replaced) envp.push_back(*e);
    }
    for (const std::string& entry : options.environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // End of file comes only when no writing end is left open, so the parent has to drop its own.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        throw std::runtime_error("cannot start " + program);
    }

    ProgramResult result;
    std::array<pollfd, 2> fds{{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    const auto killAt =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(options.killAfterSeconds);
    bool killed = false;
    while (open > 0) {
        // -1 waits without a limit: no kill time was asked for, or the kill has already been sent.
        int timeout = -1;
        if (options.killAfterSeconds > 0 && !killed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                killAt - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                kill(pid, SIGKILL);
                // The loop goes on after the kill to collect what is still in the pipes; the flag
                // keeps the signal from being sent again.
                killed = true;
            } else {
                timeout = static_cast<int>(left.count());
            }
        }
        const int ready = poll(fds.data(), fds.size(), timeout);
        if (ready < 0) break;
        // The time ran out with nothing to read; the next turn finds none left and kills.
        if (ready == 0) continue;
        for (int i = 0; i < 2; ++i) {
            // An empty pipe whose writer has gone may report POLLHUP alone, and it still needs the
            // read that returns 0 and closes it. poll skips entries with a negative fd.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A program ended by SIGKILL, signal 9, gives 137.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return result;
}

}  // namespace greenlight::testing
