#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/quality.hpp"

namespace greenlight {

// The host program's command line; the game itself has no options.
struct HostOptions {
    bool headless = false;
    std::optional<int> sceneIndex;                   // --scene N
    std::optional<std::filesystem::path> sceneFile;  // --scene FILE
    std::filesystem::path contentDir;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;    // of unscaled game time
    std::optional<double> frameTime;  // fixed frame time; headless default 1/60 s
    std::optional<std::filesystem::path> inputFile;
    std::optional<std::filesystem::path> recordFile;
    std::optional<std::string> reportFile;  // "-" is standard output
    std::vector<std::string> watch;
    std::optional<std::filesystem::path> screenshot;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool offline = false;
    bool verbose = false;            // debug messages and the sound libraries' own lines
    std::optional<Quality> quality;  // --quality; nothing is "auto"
    bool autopilot = false;          // the game's autopilot drives the level
};

// What parsing decided: run with these options, or stop at once with an exit status
// (0 after --help or --version, 2 for a bad command line) and a text to print.
struct HostExit {
    int status = 0;
    std::string text;
};

std::variant<HostOptions, HostExit> parseHostOptions(int argc, const char* const* argv,
                                                     const std::filesystem::path& defaultContentDir);

}  // namespace greenlight
