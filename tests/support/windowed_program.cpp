/*
 * Starts the game through env with the display settings a test needs. runWindowed chooses between
 * a private X server and no display at all, runWithEnvironment puts those settings before the
 * game's command, and runProgram carries it out. noVideoAtAll then tells a machine without video
 * from other failures by the text on the error stream.
 */
#include "support/windowed_program.hpp"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/private_x_server.hpp"

namespace greenlight::testing {
namespace {

constexpr const char* kEnv = "/usr/bin/env";
// runWindowed writes this text and noVideoAtAll searches for it, so both must use the same
// constant.
const std::string kNoXServer = "no X server for the test: ";

std::vector<std::string> gameCommand(const std::string& binary, const std::vector<std::string>& args) {
    // env reads NAME=value words as settings up to the first other word, so this one has to stand
    // before the binary and after options such as -u.
    std::vector<std::string> command{"ASAN_OPTIONS=detect_leaks=0", binary};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

}  // namespace

std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && std::filesystem::exists(candidate)) return candidate.string();
    }
    return {};
}

ProgramResult runWindowed(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& screen) {
    if (const std::string xvfb = onPath("Xvfb"); !xvfb.empty()) {
        constexpr int kAttempts = 3;  // a busy machine may be slow to start one
        std::string why;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // The server lives until the return below has its result, so Xvfb outlasts the
            // program. A failed one is stopped before the next attempt.
            const PrivateXServer server(xvfb, screen);
            if (!server.display().empty())
                return runWithEnvironment({"DISPLAY=" + server.display()}, binary, args);
            why = server.error();
        }
        return {1, "", kNoXServer + why};
    }
    // Both variables are removed, so the program cannot open a window on the display of whoever
    // runs the tests.
    return runWithEnvironment({"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"}, binary, args);
}

ProgramResult runWithEnvironment(const std::vector<std::string>& envArgs, const std::string& binary,
                                 const std::vector<std::string>& args) {
    std::vector<std::string> command = envArgs;
    for (const std::string& part : gameCommand(binary, args)) command.push_back(part);
    return runProgram(kEnv, command);
}

bool noVideoAtAll(const ProgramResult& r) {
    return r.status != 0 && (r.err.find("cannot start the video system") != std::string::npos ||
                             r.err.find(kNoXServer) != std::string::npos);
}

}  // namespace greenlight::testing
