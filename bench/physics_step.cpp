// Cost of one physics step of the sandbox: the arcade car's controller, the Bullet step
// with its four wheel joints, and the contact reports.

#include <benchmark/benchmark.h>

#include "engine/core/time.hpp"
#include "vehicle/sandbox_drive.hpp"

namespace {

using greenlight::Key;
using greenlight::Time;
using greenlight::testing::SandboxDrive;

void BM_SandboxStepAtRest(benchmark::State& state) {
    SandboxDrive drive;
    drive.run(1);  // settled on its springs
    greenlight::Scene& scene = drive.engine().scene();
    for (auto _ : state) scene.fixedPhase(Time::kFixedStep);
}
BENCHMARK(BM_SandboxStepAtRest);

// Full throttle at full lock: the car circles near the origin, so it stays on the
// ground however many steps the benchmark runs.
void BM_SandboxStepDrivingInCircles(benchmark::State& state) {
    SandboxDrive drive;
    drive.run(1);
    drive.input.keyDown(Key::Up);
    drive.input.keyDown(Key::Left);
    drive.run(3);
    greenlight::Scene& scene = drive.engine().scene();
    for (auto _ : state) scene.fixedPhase(Time::kFixedStep);
    state.counters["grounded"] = drive.car().grounded ? 1 : 0;
}
BENCHMARK(BM_SandboxStepDrivingInCircles);

}  // namespace

BENCHMARK_MAIN();
