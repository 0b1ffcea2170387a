#pragma once

#include <string>
#include <vector>

namespace greenlight::testing {

struct ProgramResult {
    int status = -1;  // exit status, or 128 + signal number
    std::string out;
    std::string err;
};

// Runs a program with arguments (no shell), waits for it and captures both streams.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace greenlight::testing
