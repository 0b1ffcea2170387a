/*
 * Keeps one clock in the engine context, which beginFrame() advances and the getters read. Scaled
 * and unscaled time run side by side from the same frame length. beginFixedStep() and
 * endFixedStep() bracket a physics step: between them deltaTime() gives the fixed step, while the
 * running totals stay as they are.
 */
#include "engine/core/time.hpp"

#include "engine/core/engine_context.hpp"

namespace greenlight {

namespace {

// Main thread only. Running totals are kept in double so that a long session does not
// lose the small per-frame increments.
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
    int targetFrameRate = 0;
};

Clock& clock() { return EngineContext::instance().state<Clock>(); }

}  // namespace

float Time::deltaTime() { return clock().inFixedStep ? kFixedStep : clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(clock().time); }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
std::int64_t Time::frameCount() { return clock().frameCount; }
float Time::timeScale() { return clock().timeScale; }
bool Time::inFixedStep() { return clock().inFixedStep; }

// Negative scales and NaN become 0. The new scale takes effect at the next beginFrame(), as this
// frame's deltaTime is already worked out.
void Time::setTimeScale(float scale) { clock().timeScale = scale > 0 ? scale : 0.0f; }

void Time::setTargetFrameRate(int framesPerSecond) {
    clock().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 0;
}
int Time::targetFrameRate() { return clock().targetFrameRate; }

void Time::beginFrame(float unscaledDt) {
    Clock& c = clock();
    if (!(unscaledDt > 0)) unscaledDt = 0;  // also catches NaN
    c.unscaledDeltaTime = unscaledDt;
    // A frame of 0.1 s at scale 0.5 adds 0.05 to time and 0.1 to unscaledTime.
    c.deltaTime = unscaledDt * c.timeScale;
    c.unscaledTime += unscaledDt;
    c.time += c.deltaTime;
    ++c.frameCount;
}

void Time::beginFixedStep() { clock().inFixedStep = true; }
void Time::endFixedStep() { clock().inFixedStep = false; }

// This also clears the target frame rate and the fixed step flag.
void Time::reset() { clock() = Clock{}; }

}  // namespace greenlight
