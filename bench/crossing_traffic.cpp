// Cost of a crossing full of traffic: whole engine frames (1/60 s, headless) of a
// two-way crossing with about twenty agents (twelve cars, four cyclists, six walking
// pedestrians and a bystander) beside the same scene without the crossing, and the
// allocations the traffic makes per frame once it runs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/app/engine_types.hpp"
#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/physics/collider.hpp"
#include "platform/traffic/traffic_network.hpp"
#include "register_game.hpp"
#include "support/allocation_count.hpp"

namespace {

using namespace greenlight;

constexpr float kFrame = 1.0f / 60.0f;

// The engine, its devices and the game's frame over them.
struct Street {
    explicit Street(std::filesystem::path content) : engine(std::move(content)) {}
    Engine engine;
    InputDevices devices;
    FrameLoop loop{engine, devices};
};

// A ground to stand on and, with `crossing`, the standard crossing with its traffic.
std::unique_ptr<Street> street(bool crossing) {
    Time::reset();
    registerEngineTypes(ComponentRegistry::global());
    registerGameTypes(ComponentRegistry::global());
    auto street = std::make_unique<Street>(GREENLIGHT_CONTENT_DIR);
    Engine* engine = &street->engine;
    auto scene = std::make_unique<Scene>("street");
    SceneObject& ground = scene->createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {400, 1, 400};
    engine->setScene(std::move(scene));
    if (crossing) {
        auto prefab = engine->content().prefab("traffic/crossing_standard");
        if (!prefab) throw std::runtime_error(prefab.error().describe());
        engine->scene().instantiate(*prefab.value(), {}, Quat::identity());
    }
    for (int i = 0; i < 60 * 20; ++i) street->loop.runFrame(kFrame);  // twenty seconds: traffic in full flow
    return street;
}

void frames(benchmark::State& state, bool crossing) {
    auto run = street(crossing);
    Engine* engine = &run->engine;
    long allocations = 0;
    long frameCount = 0;
    for (auto _ : state) {
        long before = testing::allocationCount();
        run->loop.runFrame(kFrame);
        allocations += testing::allocationCount() - before;
        ++frameCount;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frameCount);
    if (const auto* network = engine->scene().findService<TrafficNetwork>()) {
        TrafficCounts c = network->counts();
        state.counters["agents"] = c.cars + c.bicycles + c.pedestrians;
        state.counters["redRuns"] = c.redRuns;
    }
}

void BM_StreetFrame(benchmark::State& state) { frames(state, false); }
void BM_CrossingFrame(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_CrossingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
