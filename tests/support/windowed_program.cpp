#include "support/windowed_program.hpp"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace greenlight::testing {
namespace {

constexpr const char* kEnv = "/usr/bin/env";

std::vector<std::string> gameCommand(const std::string& binary, const std::vector<std::string>& args) {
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
    if (const std::string xvfb = onPath("xvfb-run"); !xvfb.empty()) {
        std::vector<std::string> command{"-a", "-s", "-screen 0 " + screen, kEnv};
        for (const std::string& part : gameCommand(binary, args)) command.push_back(part);
        // Many windowed tests start X servers at once; on a busy machine xvfb-run can run
        // out of display numbers to try and start the game with no server. That is the
        // machine, not the game: try again before a test takes it for a missing display.
        constexpr int kAttempts = 3;
        ProgramResult result = runProgram(xvfb, command);
        for (int attempt = 1; attempt < kAttempts && noVideoAtAll(result); ++attempt)
            result = runProgram(xvfb, command);
        return result;
    }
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
                             r.err.find("xvfb-run: error") != std::string::npos);
}

}  // namespace greenlight::testing
