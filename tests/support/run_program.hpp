#pragma once

#include <string>
#include <vector>

namespace greenlight::testing {

struct ProgramResult {
    int status = -1;  // exit status, or 128 + signal number
    std::string out;
    std::string err;
};

struct ProgramOptions {
    std::vector<std::string> environment;  // "NAME=value" entries added to this process's own
    double killAfterSeconds = 0;           // > 0: SIGKILL the program once this much time has passed
};

// Runs a program with arguments (no shell), waits for it and captures both streams.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProgramOptions& options = {});

}  // namespace greenlight::testing
