/*
 * Drives one frame from input to presentation, skipping whichever optional helpers are null. The
 * running totals tie the frames together: the time summed so far is what the timeline and the
 * recorder are given, and it grows only once a frame has run to its end. A closed window leaves
 * early, before the engine runs.
 */
#include "engine/app/frame_loop.hpp"

#include "engine/app/autopilot.hpp"
#include "engine/app/frontend.hpp"
#include "engine/app/progress_notice_panel.hpp"
#include "engine/app/timeline_player.hpp"
#include "engine/app/timeline_recorder.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_action.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/ui_system.hpp"

namespace greenlight {
namespace {

constexpr double kDefaultFrameTime = 1.0 / 60.0;

}  // namespace

FrameLoop::FrameLoop(Engine& engine, InputDevices& devices, Frontend* frontend, TimelinePlayer* timeline,
                     TimelineRecorder* recorder, Autopilot* autopilot)
    : engine_(engine),
      devices_(devices),
      frontend_(frontend),
      timeline_(timeline),
      recorder_(recorder),
      autopilot_(autopilot) {}

bool FrameLoop::runFrame(std::optional<double> dt) {
    FrameProfile& profile = engine_.profile();
    bool open = true;
    profile.time(FramePhase::Input, [&] {
        if (frontend_) open = frontend_->pollEvents(devices_);
        if (!open) return;
        // The time is that of the frame's start, so the first frame plays at 0. The recorder gets
        // the same value below, after the timeline and the autopilot have acted on the devices.
        if (timeline_) timeline_->play(totals_.unscaledTime, devices_, engine_.scene());
        if (autopilot_) autopilot_->beforeFrame(engine_.scene(), devices_);
        if (recorder_) recorder_->capture(totals_.unscaledTime, devices_);
        // The UI first: a mouse press on a widget is the UI's, not the game's actions'.
        UiSystem::dispatch(engine_.scene(), devices_);
        updateInputActions();
    });
    if (!open) return false;
    // value_or evaluates its argument either way, so with a frontend measuredFrameTime() is called
    // even in a frame given its own `dt`.
    const double seconds = dt.value_or(frontend_ ? frontend_->measuredFrameTime() : kDefaultFrameTime);

    engine_.runFrame(static_cast<float>(seconds));
    showProgressNotice(engine_);
    profile.time(FramePhase::Layout, [&] { UiSystem::layout(engine_.scene()); });

    profile.time(FramePhase::Audio, [&] { AudioDevice::advance(seconds); });
    if (frontend_) {
        profile.time(FramePhase::Render, [&] { frontend_->present(engine_.scene(), profile); });
        frontend_->pace(engine_.scene(), profile);
    }
    devices_.beginFrame();
    profile.endFrame();
    ++totals_.frames;
    totals_.unscaledTime += seconds;
    return true;
}

}  // namespace greenlight
