#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/content.hpp"
#include "engine/core/frame_profile.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

// The progress of a background scene load, shared between the loading thread, the
// engine and whoever asked for the load.
class LoadHandle {
public:
    struct State {
        std::atomic<float> progress{0};
        std::atomic<bool> done{false};  // the new scene is active (or the load failed)
        std::atomic<bool> failed{false};
    };
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    float progress() const { return state_ ? state_->progress.load() : 0.0f; }  // 0..1
    bool isDone() const { return state_ && state_->done.load(); }
    bool failed() const { return state_ && state_->failed.load(); }

private:
    std::shared_ptr<State> state_;
};

// Owns the active scene and runs the engine's part of a frame, phases 2–9; the app
// layer's frame loop (engine/app/frame_loop.hpp) runs the input before and the sound and
// drawing after it.
// One engine exists at a time; game code reaches it through the scenes:: functions.
class Engine {
public:
    explicit Engine(std::filesystem::path contentRoot);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    ContentLibrary& content() { return content_; }
    Scene& scene() { return *scene_; }

    // At once, replacing the active scene (the host's start, tests). Errors come back.
    Status loadScene(int buildIndex);
    Status loadSceneFile(const std::filesystem::path& file, int buildIndex = -1);
    // The same in two halves, so that the host can read its first scene on another
    // thread while the window opens: parsing is safe on any thread; starting the parsed
    // scene (building, awaking) belongs to the main thread.
    using ParsedScene = Result<std::shared_ptr<const SceneDescription>>;
    ParsedScene parseSceneFile(const std::filesystem::path& file) const;
    Status startParsedScene(const ParsedScene& parsed, int buildIndex = -1);
    // Takes a scene built in code (tests, benchmarks) and awakes it.
    void setScene(std::unique_ptr<Scene> scene);

    // From game code: the switch happens between frames, after the destroy phase.
    // A newer request replaces one still pending, whose handle then reports done and
    // failed (with no error to take).
    void requestSceneLoad(int buildIndex);
    // The active scene again, from the start, between frames: by its build index, or
    // from the file it was loaded from when it is not in the build list.
    void requestSceneReload();
    // Parses on a background thread; builds and activates the scene on the main thread
    // in the first frame after parsing ends. Progress stays below 1 until then.
    LoadHandle loadSceneAsync(int buildIndex);

    // A background load is under way (parsing, or parsed and waiting for the end of a
    // frame), and whether it has parsed: the next frame then switches to its scene.
    bool backgroundLoadPending() const;
    bool backgroundLoadParsed() const;

    // With this set, a background load switches at the end of the frame it was asked
    // for (the frame waits for the loading thread), so headless runs at a fixed frame
    // time give the same result on a busy machine as on an idle one.
    void setReproducibleLoads(bool on) { reproducibleLoads_ = on; }

    // Phases 2–9 of the frame: physics steps (at most Time::kMaxStepsPerFrame), starts,
    // updates, routines, scheduled operations, late updates, destroys, scene switch.
    // Components that became live after the last start phase (a scene switch, a late
    // update, the host's input handling) are started before the physics steps, so that
    // start always comes before a component's first fixedUpdate; those created during
    // the steps get no further step before the start phase.
    // Each phase's time goes into profile(). Not to be called, nor the scene replaced at
    // once, from inside a frame.
    void runFrame(float unscaledDt);

    // The times of this engine's frames; the whole frame's phases, when the app layer's
    // frame loop runs them.
    FrameProfile& profile() { return profile_; }

    // How far the game clock has run past the last physics step, as a share of a step
    // (0..1): where the renderer draws interpolating bodies between their last two steps.
    float stepFraction() const { return std::clamp(accumulator_ / Time::kFixedStep, 0.0f, 1.0f); }

    // Seconds spent in the physics-step phase (fixed updates, the physics world's step,
    // its contact hooks, routines waiting for a step) since the active scene began.
    double fixedPhaseSeconds() const { return fixedPhaseSeconds_; }

    // Counts every change of the active scene, so a frontend sees a new one arrive.
    std::uint64_t sceneSwitches() const { return sceneSwitches_; }
    // When game code asked for the active scene; nothing for one the host loaded at
    // once. From here to the new scene's first frame is what a player waits for.
    std::optional<std::chrono::steady_clock::time_point> activeSceneRequestedAt() const {
        return activeSceneRequestedAt_;
    }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The error of a load asked for by game code that failed since the last call (ok
    // when none did); the host reports it (a headless run exits 1) and the old scene stays.
    Status takeLoadError();

private:
    struct PendingLoad;
    LoadHandle beginLoad(int buildIndex, bool background);
    void retirePendingLoad();
    void failLoad(PendingLoad& load, ContentError error);
    void runPhysicsSteps();
    void switchToPendingScene();

    ContentLibrary content_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PendingLoad> pending_;
    // Replaced background loads whose parse is still running; joined once it ends.
    std::vector<std::unique_ptr<PendingLoad>> retired_;
    Status loadError_;
    FrameProfile profile_;
    std::filesystem::path activeFile_;  // where the active scene came from; empty for one built in code
    float accumulator_ = 0;
    std::uint64_t sceneSwitches_ = 0;
    double fixedPhaseSeconds_ = 0;
    std::optional<std::chrono::steady_clock::time_point> activeSceneRequestedAt_;
    bool quitRequested_ = false;
    bool reproducibleLoads_ = false;
};

// Scene changes as game code asks for them.
namespace scenes {
void load(int buildIndex);             // switches between frames
void reload();                         // the active scene again, between frames
LoadHandle loadAsync(int buildIndex);  // background; switches when done
int activeIndex();                     // build index of the active scene, -1 for a file
int count();                           // scenes in the build list
Scene& active();
}  // namespace scenes

void quitApplication();

}  // namespace greenlight
