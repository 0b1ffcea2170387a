#pragma once

// The game run in this process with no window, renderer or sound device, frame by frame
// as the host runs it (input, UI, the engine's frame, sound's clock), for tools that play
// it from the inside: the soak and the fall-out check. Progress goes to a store of its
// own in a fresh temporary folder, and external links are recorded, never opened.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/frame_loop.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/device/external_link.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/store/progress_store.hpp"

namespace greenlight::tools {

class HeadlessSession {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit HeadlessSession(const std::filesystem::path& contentDir);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    InputDevices& input() { return input_; }
    ProgressStore& store() { return store_; }

    // Loads scene `index` of the build list at once; the error's text on failure.
    std::string load(int index);
    // One frame as the host runs it, with the devices as the caller left them.
    void frame();
    double gameTime() const { return loop_->totals().unscaledTime; }

    // Errors logged so far (their text), and how many warnings.
    const std::vector<std::string>& errors() const { return errors_; }
    int warnings() const { return warnings_; }

private:
    std::filesystem::path dataDir_;
    ProgressStore store_;
    InputDevices input_;
    LinkRecorder links_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FrameLoop> loop_;
    std::vector<std::string> errors_;
    int warnings_ = 0;
};

}  // namespace greenlight::tools
