#pragma once

// The game's frame, one for the host, the test fixtures and the benchmarks:
//   1. input: the window's events (or the state a test gave the devices), the
//      timeline's events, the autopilot's hands on the controls, the UI's pointer
//      events (button operations run here), then the input actions' events (a mouse
//      press the UI took is not theirs);
//   2–9. the engine's part (Engine::runFrame): physics steps, starts, updates, routines,
//      scheduled operations, late updates, destroys, the switch to a loaded scene;
//      then a pending progress notice is put on screen (progress_notice_panel.hpp);
//   10. the sound output advanced by the frame's time, the frame drawn and presented.
// Device edges (a key pressed this frame) are cleared after the frame that saw them, so
// state a test sets between frames belongs to the next one. Every phase's time goes
// into the engine's frame profile.

#include <optional>

#include "engine/app/report.hpp"

namespace greenlight {

class Autopilot;
class Engine;
class Frontend;
class InputDevices;
class TimelinePlayer;
class TimelineRecorder;

class FrameLoop {
public:
    // None of them owned. Without a frontend there is no window to read or draw into
    // (tests, headless benchmarks); without a timeline no scripted input; a recorder
    // notes each frame's input after the timeline's (--record); without an autopilot
    // nobody but the player drives.
    FrameLoop(Engine& engine, InputDevices& devices, Frontend* frontend = nullptr,
              TimelinePlayer* timeline = nullptr, TimelineRecorder* recorder = nullptr,
              Autopilot* autopilot = nullptr);

    // One frame of `dt` seconds of unscaled time, or of the frontend's measured time
    // when `dt` is not given (a frame without a frontend then lasts 1/60 s). False, with
    // nothing run, when the player has closed the window.
    bool runFrame(std::optional<double> dt = std::nullopt);

    // The frames run so far and the sum of their times.
    const RunTotals& totals() const { return totals_; }

private:
    Engine& engine_;
    InputDevices& devices_;
    Frontend* frontend_;
    TimelinePlayer* timeline_;
    TimelineRecorder* recorder_;
    Autopilot* autopilot_;
    RunTotals totals_;
};

}  // namespace greenlight
