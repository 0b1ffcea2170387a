#pragma once

// Running the game in a real window from a test: on an X server of its own where Xvfb
// exists, else with no display at all (the game then draws its screenshot with SDL's
// offscreen driver). Mesa leaks at exit, which a sanitizer build would report as a failure, so
// leak checks are off for these runs.

#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace greenlight::testing {

// The full path of a program found on PATH; empty when there is none.
std::string onPath(const std::string& name);

// `binary` with `args` in a window on a virtual screen of `screen` ("1280x720x24").
ProgramResult runWindowed(const std::string& binary, const std::vector<std::string>& args,
                          const std::string& screen = "1280x720x24");

// Runs `binary` through /usr/bin/env with `envArgs` first ("-u", "DISPLAY", "NAME=value").
ProgramResult runWithEnvironment(const std::vector<std::string>& envArgs, const std::string& binary,
                                 const std::vector<std::string>& args);

// The run failed because no video system at all could be started here.
bool noVideoAtAll(const ProgramResult& r);

}  // namespace greenlight::testing
