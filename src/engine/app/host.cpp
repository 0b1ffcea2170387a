#include "engine/app/host.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <string_view>

#include "engine/app/engine_types.hpp"
#include "engine/app/frame_loop.hpp"
#include "engine/app/frontend.hpp"
#include "engine/app/host_options.hpp"
#include "engine/app/report.hpp"
#include "engine/app/timeline_player.hpp"
#include "engine/app/timeline_recorder.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/file_output.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"
#include "engine/device/external_link.hpp"
#include "engine/device/reachability.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/prefs.hpp"
#include "engine/store/progress_notice.hpp"
#include "engine/store/store_location.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget_query.hpp"

namespace greenlight {
namespace {

// Frames a headless run goes on for once the autopilot's drive is over, so that what
// the finish or the crash starts (the store's writes, the panels) is in the report.
constexpr int kFramesAfterAutopilot = 30;

int reportStartError(const ContentError& error) {
    std::cerr << "greenlight: " << error.describe() << "\n";
    return 1;
}

bool writeReport(const nlohmann::json& report, const std::string& where) {
    std::string text = report.dump(2) + "\n";
    if (where == "-") {
        std::cout << text << std::flush;
        if (std::cout) return true;
        std::cerr << "greenlight: cannot write the report to standard output\n";
        return false;
    }
    if (std::string error = writeWholeFile(where, text); !error.empty()) {
        std::cerr << "greenlight: cannot write the report " << error << "\n";
        return false;
    }
    return true;
}

bool verboseEnvironment() {
    const char* value = std::getenv("GREENLIGHT_VERBOSE");
    return value && *value && std::string_view(value) != "0";
}

// --frames and --seconds; the seconds are of unscaled time.
bool runLimitReached(const HostOptions& options, const RunTotals& t) {
    return (options.frames && t.frames >= *options.frames) ||
           (options.seconds && t.unscaledTime >= *options.seconds - 1e-9);
}

}  // namespace

int runHost(int argc, const char* const* argv, const GameHooks& hooks) {
    // However the run ends, the engine's process-wide state lets go of this run's
    // locals (the store, the devices, the engine) once they are gone.
    struct ResetAtExit {
        ~ResetAtExit() { EngineContext::instance().reset(); }
    } resetAtExit;

    auto parsed = parseHostOptions(argc, argv, hooks.defaultContentDir);
    if (auto* exit = std::get_if<HostExit>(&parsed)) {
        (exit->status == 0 ? std::cout : std::cerr) << exit->text;
        return exit->status;
    }
    const HostOptions& options = std::get<HostOptions>(parsed);
    // Debug messages are for developers; a player's run shows what concerns the player.
    setLogThreshold(options.verbose || verboseEnvironment() ? LogLevel::Debug : LogLevel::Info);

    ComponentRegistry& registry = ComponentRegistry::global();
    registerEngineTypes(registry);
    if (hooks.registerTypes) hooks.registerTypes(registry);

    auto opening =
        ProgressStore::open(options.dataDir ? storePathInDataDir(*options.dataDir) : defaultStorePath());
    if (!opening.message.empty()) {
        logWarning(opening.message);
        progress_notice::raise(opening.notice);
    }
    setCurrentProgressStore(&opening.store);
    if (options.offline) setReachabilityOverride(ReachabilityOverride::Offline);
    // A headless run never starts a browser: links are recorded instead of opened.
    std::optional<LinkRecorder> links;
    if (options.headless) links.emplace();

    std::vector<TimelineEvent> timeline;
    if (options.inputFile) {
        auto loaded = loadTimeline(*options.inputFile);
        if (!loaded) return reportStartError(loaded.error());
        if (Status checked = TimelinePlayer::check(loaded.value(), options.inputFile->string()); !checked)
            return reportStartError(checked.error());
        timeline = std::move(loaded.value());
    }

    Time::reset();
    Engine engine(options.contentDir);
    // Runs on a fixed clock (tests, captures) must not depend on the machine's speed.
    engine.setReproducibleLoads(options.headless || options.frameTime || options.screenshot);
    auto startPath = options.sceneFile ? Result<std::filesystem::path>(*options.sceneFile)
                                       : engine.content().scenePath(options.sceneIndex.value_or(0));
    if (!startPath) return reportStartError(startPath.error());
    const int startIndex = options.sceneFile ? -1 : options.sceneIndex.value_or(0);
    // Opening a window is mostly loading the GL driver: the first scene is read on a
    // thread of its own meanwhile, and started once the window is there.
    std::future<Engine::ParsedScene> startScene = std::async(
        std::launch::async, [&engine, file = startPath.value()] { return engine.parseSceneFile(file); });
    auto startFirstScene = [&] { return engine.startParsedScene(startScene.get(), startIndex); };
    if (options.headless) {
        if (auto started = startFirstScene(); !started) return reportStartError(started.error());
    }

    InputDevices devices;
    InputDevices::setCurrent(&devices);
    // Headless runs lay the UI out at the --window size, so phone layouts can be tested.
    UiSystem::setScreenSize({float(options.windowWidth), float(options.windowHeight)});
    TimelinePlayer player(std::move(timeline), locateWidget);
    std::optional<TimelineRecorder> recorder;
    if (options.recordFile) recorder.emplace();
    int status = 0;

    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot) {
        if (!hooks.makeAutopilot) {
            std::cerr << "greenlight: this program has no autopilot\n";
            return 1;
        }
        autopilot = hooks.makeAutopilot();
    }
    int framesAfterAutopilot = 0;

    std::unique_ptr<Frontend> frontend =
        options.headless ? makeHeadlessFrontend() : makeWindowFrontend(options);
    if (!options.headless && frontend) {
        if (auto started = startFirstScene(); !started) {
            frontend.reset();
            return reportStartError(started.error());
        }
    }
    if (!frontend) {
        // A broken scene is still what the player should hear about first.
        if (Engine::ParsedScene parsed = startScene.get(); !parsed) return reportStartError(parsed.error());
        return 1;
    }
    FrameLoop loop(engine, devices, frontend.get(), &player, recorder ? &*recorder : nullptr,
                   autopilot.get());
    const auto loopFrom = std::chrono::steady_clock::now();
    while (!runLimitReached(options, loop.totals()) && !engine.quitRequested()) {
        if (!loop.runFrame(options.frameTime)) break;
        if (Status load = engine.takeLoadError(); !load) {
            std::cerr << "greenlight: " << load.error().describe() << "\n";
            if (options.headless) {
                status = 1;
                break;
            }
        }
        if (autopilot && autopilot->over() && options.headless &&
            ++framesAfterAutopilot > kFramesAfterAutopilot)
            break;
    }
    RunTotals totals = loop.totals();
    totals.loopSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopFrom).count();
    if (!frontend->finish(engine.scene()) && status == 0) status = 1;
    if (recorder) {
        if (std::string error = recorder->write(*options.recordFile); !error.empty()) {
            std::cerr << "greenlight: cannot write the recorded timeline " << error << "\n";
            if (status == 0) status = 1;
        }
    }

    if (options.reportFile) {
        auto report = buildReport(engine.scene(), totals, engine.profile(), options.watch);
        frontend->extendReport(report);
        if (hooks.extendReport) hooks.extendReport(engine.scene(), report);
        if (autopilot) report["autopilot"] = autopilot->report();
        if (!writeReport(report, *options.reportFile) && status == 0) status = 1;
    }
    return status;
}

}  // namespace greenlight
