#include "engine/app/host_options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>

namespace greenlight {
namespace {

constexpr const char* kVersion = "greenlight 0.1.0";

std::optional<int> parseSceneIndex(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto parse = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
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
    std::string scene, window, report, content, dataDir, input, record, screenshot;
    std::vector<std::string> watch;
    std::int64_t frames = 0;
    double seconds = 0, frameTime = 0;

    app.add_flag("--headless", o.headless, "Run without a window, renderer or sound");
    auto* sceneOpt = app.add_option("--scene", scene, "Start in scene N of the build list (0 = main menu) or in a scene file");
    auto* contentOpt = app.add_option("--content", content, "Use another content folder");
    auto* dataOpt = app.add_option("--data-dir", dataDir, "Keep the saved progress in this folder");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after K frames")->check(CLI::PositiveNumber);
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of unscaled game time")
                           ->check(CLI::PositiveNumber);
    framesOpt->excludes(secondsOpt);
    auto* frameTimeOpt = app.add_option("--frame-time", frameTime, "Fixed frame time in seconds (headless default 1/60)")
                             ->check(CLI::Range(0.0001, 1.0));
    auto* inputOpt = app.add_option("--input", input, "Play an input timeline file");
    auto* recordOpt = app.add_option("--record", record, "Write what the player did as a timeline file");
    auto* reportOpt = app.add_option("--report", report, "Write a JSON report at exit (- for standard output)");
    app.add_option("--watch", watch, "Objects to describe in the report (names, or @Type)")->delimiter(',');
    auto* shotOpt = app.add_option("--screenshot", screenshot, "Write the last frame as PNG at exit");
    auto* windowOpt = app.add_option("--window", window, "Window size WxH");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_flag("--offline", o.offline, "Report no internet connection");
    app.add_flag("--verbose", o.verbose, "Show debug messages (also GREENLIGHT_VERBOSE=1)");

    try {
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
        if (auto index = parseSceneIndex(scene)) o.sceneIndex = index;
        else o.sceneFile = scene;
    }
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
    if (*windowOpt && !parseWindowSize(window, o.windowWidth, o.windowHeight))
        return fail("--window wants WIDTHxHEIGHT, for example 1280x720, got '" + window + "'");
    if (o.screenshot && o.headless) return fail("--screenshot needs a window; leave out --headless");
    return o;
}

}  // namespace greenlight
