#pragma once

// Where a frame's time goes, phase by phase in the frame order: the developer overlay
// shows the recent times, a run's report the means over the whole run. Main thread only.

#include <array>
#include <chrono>
#include <cstddef>
#include <string_view>

namespace greenlight {

enum class FramePhase {
    Input,        // devices, timeline, input actions, UI pointer events
    Start,        // start hooks of new components
    Physics,      // fixed updates, steps, contact hooks, routines waiting for a step
    Update,       // update hooks
    Routines,     // routines waiting for a frame or for seconds
    Scheduled,    // scheduled operations
    LateUpdate,   // late update hooks
    Destroy,      // deferred destroys
    SceneSwitch,  // activating a finished scene load
    Layout,       // the UI laid out once: drawn this frame, hit by the next frame's pointers
    Audio,        // advancing the sound output
    Render,       // gathering, drawing and presenting
};
inline constexpr std::size_t kFramePhaseCount = 12;

// The report's and the overlay's name: "input", "start", "physics", "update", "routines",
// "scheduled", "lateUpdate", "destroy", "sceneSwitch", "layout", "audio", "render".
std::string_view phaseName(FramePhase phase);

class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;

    // Runs `work`, adding the time it takes to `phase` of the frame in progress.
    template <class Work>
    void time(FramePhase phase, Work&& work) {
        const Clock::time_point start = Clock::now();
        work();
        add(phase, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    void add(FramePhase phase, double milliseconds) { current_[index(phase)] += milliseconds; }
    // Closes the frame in progress: its times join the run's totals and the recent times.
    void endFrame();

    long long frames() const { return frames_; }
    // Milliseconds per frame over every frame closed so far; 0 before the first.
    double meanMs(FramePhase phase) const;
    // Milliseconds per frame, smoothed over roughly the last second at 60 frames a second.
    double recentMs(FramePhase phase) const { return recent_[index(phase)]; }
    double recentFrameMs() const;

private:
    static std::size_t index(FramePhase phase) { return static_cast<std::size_t>(phase); }

    std::array<double, kFramePhaseCount> current_{};
    std::array<double, kFramePhaseCount> total_{};
    std::array<double, kFramePhaseCount> recent_{};
    long long frames_ = 0;
};

}  // namespace greenlight
