#pragma once

#include <cstdint>

namespace greenlight {

// Game time, written by the engine's frame loop and read by components. Scaled values
// stand still at time scale 0; inside the physics phase deltaTime() is the step length.
class Time {
public:
    static constexpr float kFixedStep = 0.02f;   // seconds per physics step
    static constexpr int kMaxStepsPerFrame = 5;  // a longer stall drops time

    static float deltaTime();          // seconds of scaled time this frame (or step)
    static float unscaledDeltaTime();  // seconds of real frame time
    static float fixedDeltaTime() { return kFixedStep; }
    static float time();  // scaled seconds since the engine started
    static float unscaledTime();
    static std::int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);  // survives scene loads
    static bool inFixedStep();

    // Frames per second the window should not go above; 0 (the default) leaves the pace
    // to the display's refresh. A rate above the refresh changes nothing while vsync is
    // on. Survives scene loads.
    static void setTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();

    // Used by the frame loop and by tests that drive phases by hand.
    static void beginFrame(float unscaledDt);
    static void beginFixedStep();
    static void endFixedStep();
    static void reset();  // a fresh clock at time scale 1, for tests
};

}  // namespace greenlight
