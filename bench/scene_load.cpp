// What a level load costs before its first frame is drawn, step by step, headless:
// reading and checking the level's file (the loading thread's part, with the prefabs
// already parsed, as they are once the menu has warmed them), then building its
// objects and awaking them (the main thread's part, in the frame that switches).
//
//   build/<dir>/bench/bench_scene_load [--benchmark_filter=Parse]
//
// Levels 8 (the busiest), 16, 18 (a harbour) and 40.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "engine/app/engine_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflection.hpp"
#include "engine/device/reachability.hpp"
#include "register_game.hpp"

namespace {

using namespace greenlight;

void registerOnce() {
    static const bool registered = [] {
        registerEngineTypes(ComponentRegistry::global());
        registerGameTypes(ComponentRegistry::global());
        return true;
    }();
    (void)registered;
}

std::filesystem::path levelFile(const Engine& engine, int index) {
    setLogThreshold(LogLevel::Error);
    setReachabilityOverride(ReachabilityOverride::Online);
    auto path = const_cast<Engine&>(engine).content().scenePath(index);
    if (!path) throw std::runtime_error(path.error().describe());
    return path.value();
}

struct Level {
    explicit Level(int index)
        : engine(GREENLIGHT_CONTENT_DIR),
          file(levelFile(engine, index)),
          parsed(engine.parseSceneFile(file)) {  // the prefabs too, once
        if (!parsed) throw std::runtime_error(parsed.error().describe());
    }
    ~Level() { setReachabilityOverride(ReachabilityOverride::None); }

    Engine engine;
    std::filesystem::path file;
    Engine::ParsedScene parsed;
};

void BM_ParseLevel(benchmark::State& state) {
    EngineContext::instance().reset();
    registerOnce();
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto again = level.engine.parseSceneFile(level.file);
        if (!again) state.SkipWithError(again.error().describe().c_str());
        benchmark::DoNotOptimize(again);
    }
}

// Each iteration also drops the scene the last one started, as a switch drops the menu.
void BM_BuildAndAwakeLevel(benchmark::State& state) {
    EngineContext::instance().reset();
    registerOnce();
    const int index = static_cast<int>(state.range(0));
    Level level(index);
    for (auto _ : state) {
        Status started = level.engine.startParsedScene(level.parsed, index);
        if (!started) state.SkipWithError(started.error().describe().c_str());
    }
}

BENCHMARK(BM_ParseLevel)->Arg(8)->Arg(16)->Arg(18)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndAwakeLevel)->Arg(8)->Arg(16)->Arg(18)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
