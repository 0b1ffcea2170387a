/*
 * Turns the command line into a HostOptions, or into a HostExit carrying an exit status and the
 * text to print. CLI11 does the first pass: flags go straight into the result, while options with
 * a value land in local variables. A second pass makes the checks CLI11 was not given and copies a
 * value over only when its option was present, so an absent option leaves its optional empty or
 * its default in place. The first problem found ends parsing with status 2. Nothing is printed
 * here; the text goes back to the caller.
 */
#include "engine/app/host_options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <tuple>

namespace greenlight {
namespace {

constexpr const char* kVersion = "greenlight 0.1.0";
// Longest runs the options accept: about 19 days of frames at 60 per second, or 115 days
// of game time. Anything longer is a typing mistake, not a test.
constexpr std::int64_t kMaxFrames = 100'000'000;
constexpr double kMaxSeconds = 1e7;

// A whole number given to --scene: a scene of the build list, or a mistake; anything
// else names a scene file.
bool looksLikeNumber(const std::string& text) {
    // One leading sign is skipped, so "-1" and "+5" count as numbers. A sign alone does not,
    // because a digit must follow it.
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > start && text.find_first_not_of("0123456789", start) == std::string::npos;
}

// Accepts only a whole, non-negative int. "3" gives 3; "3a" stops before the end, "-1" is
// negative, "+5" has a sign from_chars does not take, and a number too big for int sets ec, so
// these four give nothing.
std::optional<int> parseSceneIndex(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// CLI11's ranges let NaN through (every comparison with it is false).
CLI::Validator finiteRange(double min, double max) {
    // The lambda copies min and max because CLI11 runs it later, during parse(), when this call
    // has long returned. An empty string is how a CLI11 validator says the value is accepted.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value)) return "'" + text + "' is not a number";
            if (!std::isfinite(value) || value < min || value > max)
                return "expected a number from " + CLI::detail::to_string(min) + " to " +
                       CLI::detail::to_string(max) + ", got " + text;
            return {};
        },
        "NUMBER in [" + CLI::detail::to_string(min) + ", " + CLI::detail::to_string(max) + "]");
}

// Where a file the run writes at its end will go, checked before the run starts, so that
// a long run does not end in a file that cannot be written. Empty when it can go there.
std::string outputProblem(const char* option, const std::string& path) {
    namespace fs = std::filesystem;
    // The checks use the error_code overloads, so a path that cannot be examined gives false
    // instead of throwing.
    if (path.empty()) return std::string(option) + " needs a file name";
    std::error_code error;
    if (fs::is_directory(path, error)) return std::string(option) + " " + path + ": is a folder, not a file";
    const fs::path folder = fs::path(path).parent_path();
    // A bare name such as "run.json" has an empty parent path and means the current folder, so
    // there is no folder to look up.
    if (!folder.empty() && !fs::is_directory(folder, error))
        return std::string(option) + " " + path + ": the folder " + folder.string() + " does not exist";
    return {};
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because the
// height part "720x2" is not used up. The width can already be overwritten when the height fails,
// so a caller must drop both values on false.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // Each side must be a complete number from 64 to 16384.
        return ec == std::errc() && end == part.data() + part.size() && out >= 64 && out <= 16384;
    };
    std::string_view all(text);
    return parse(all.substr(0, x), width) && parse(all.substr(x + 1), height);
}

}  // namespace

std::variant<HostOptions, HostExit> parseHostOptions(int argc, const char* const* argv,
                                                     const std::filesystem::path& defaultContentDir) {
    HostOptions o;
    o.contentDir = defaultContentDir;

    CLI::App app{"Greenlight, an arcade driving game.", "greenlight"};
    app.set_version_flag("--version", kVersion);
    // Quality starts as "auto", so it holds one of the four permitted names even when the option
    // is absent.
    std::string scene, window, report, content, dataDir, input, record, screenshot, quality = "auto";
    std::vector<std::string> watch;
    std::int64_t frames = 0;
    double seconds = 0, frameTime = 0;

    app.add_flag("--headless", o.headless, "Run without a window, renderer or sound");
    auto* sceneOpt = app.add_option("--scene", scene,
                                    "Start in scene N of the build list (0 = main menu) or in a scene file");
    auto* contentOpt = app.add_option("--content", content, "Use another content folder");
    auto* dataOpt = app.add_option("--data-dir", dataDir, "Keep the saved progress in this folder");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after K frames")
                          ->check(CLI::Range(std::int64_t{1}, kMaxFrames));
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of unscaled game time")
                           ->check(finiteRange(0.001, kMaxSeconds));
    // Giving both limits is a parse error, so at most one of frames and seconds is set in the
    // result.
    framesOpt->excludes(secondsOpt);
    auto* frameTimeOpt =
        app.add_option("--frame-time", frameTime, "Fixed frame time in seconds (headless default 1/60)")
            ->check(finiteRange(0.0001, 1.0));
    auto* inputOpt = app.add_option("--input", input, "Play an input timeline file");
    auto* recordOpt = app.add_option("--record", record, "Write what the player did as a timeline file");
    auto* reportOpt =
        app.add_option("--report", report, "Write a JSON report at exit (- for standard output)");
    // With the delimiter, "--watch a,b" adds two entries instead of one named "a,b".
    app.add_option("--watch", watch, "Objects to describe in the report (names, or @Type)")->delimiter(',');
    auto* shotOpt = app.add_option("--screenshot", screenshot, "Write the last frame as PNG at exit");
    auto* windowOpt = app.add_option("--window", window, "Window size WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_flag("--offline", o.offline, "Report no internet connection");
    app.add_flag("--verbose", o.verbose, "Show debug messages (also GREENLIGHT_VERBOSE=1)");
    app.add_option("--quality", quality,
                   "Rendering quality: low, medium, high, or auto (follows the frame rate)")
        ->check(CLI::IsMember({"low", "medium", "high", "auto"}));
    app.add_flag("--autopilot", o.autopilot, "Let the autopilot drive the level's route");

    try {
        // CLI11 reports help and version by throwing too, and both exceptions derive from
        // ParseError. Their handlers must stay ahead of the general one, or --help would end with
        // status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return HostExit{0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return HostExit{0, std::string(kVersion) + "\n"};
    } catch (const CLI::ParseError& e) {
        return HostExit{2, std::string("greenlight: ") + e.what() + "\nRun with --help for the options.\n"};
    }

    auto fail = [](std::string message) { return HostExit{2, "greenlight: " + message + "\n"}; };
    if (*sceneOpt) {
        // The order of these tests matters: "2" becomes an index, "-1" is refused as a bad number
        // instead of being taken for a file called "-1", and only what is left is a path. Whether
        // that file exists is not checked here.
        if (auto index = parseSceneIndex(scene))
            o.sceneIndex = index;
        else if (looksLikeNumber(scene))
            return fail("--scene " + scene + ": a scene number is a whole number from 0 (the main menu) up");
        else if (scene.empty())
            return fail("--scene needs a scene number or a scene file");
        else
            o.sceneFile = scene;
    }
    // The tuples hold pointers to the local strings, so the address tells the loop which option it
    // is handling and picks "file" or "folder" for the message.
    for (auto [option, given, value] :
         {std::tuple{"--content", contentOpt, &content}, std::tuple{"--data-dir", dataOpt, &dataDir},
          std::tuple{"--input", inputOpt, &input}}) {
        if (*given && value->empty())
            return fail(std::string(option) + " needs a " + (value == &input ? "file" : "folder") + " name");
    }
    for (auto [option, given, value] :
         {std::tuple{"--record", recordOpt, &record}, std::tuple{"--screenshot", shotOpt, &screenshot},
          std::tuple{"--report", reportOpt, &report}}) {
        // Only the report may go to standard output. For the other two, "-" is an ordinary file
        // name and is checked like one.
        if (!*given || (value == &report && *value == "-")) continue;
        if (std::string problem = outputProblem(option, *value); !problem.empty()) return fail(problem);
    }
    // An option converts to true when it was given on the command line, so without --content the
    // default folder set at the top stays.
    if (*contentOpt) o.contentDir = content;
    if (*dataOpt) o.dataDir = dataDir;
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    if (*frameTimeOpt) o.frameTime = frameTime;
    if (*inputOpt) o.inputFile = input;
    if (*recordOpt) o.recordFile = record;
    if (*reportOpt) o.reportFile = report;
    if (*shotOpt) o.screenshot = screenshot;
    o.watch = watch;
    o.quality = qualityFromName(quality);
    if (*windowOpt && !parseWindowSize(window, o.windowWidth, o.windowHeight))
        return fail("--window wants WIDTHxHEIGHT, for example 1280x720, got '" + window + "'");
    // Tested after parsing, when both settings are known, so the order of the two options on the
    // command line does not matter.
    if (o.screenshot && o.headless) return fail("--screenshot needs a window; leave out --headless");
    return o;
}

}  // namespace greenlight
