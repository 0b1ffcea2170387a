#pragma once

// Holds a windowed game to the frame rate it needs, by sleeping instead of drawing
// frames nobody sees. Where the display's vsync holds each swap to the refresh, the
// swap does the waiting; but software and virtual displays (Mesa's llvmpipe, Xvfb,
// many remote desktops) accept a swap interval and then ignore it, and a game that
// trusts them burns every core it gets. So the pacer watches how often frames really
// come: when they come faster than the display refreshes, it stops trusting vsync and
// sleeps out the rest of each frame itself.
//
// Times are seconds on one steady clock; no clock is read here, so tests can drive it.

namespace greenlight {

class FramePacer {
public:
    // `refreshHz` 0 or less: unknown, 60 is assumed. `vsyncClaimed`: the driver accepted
    // a swap interval of 1 (which proves nothing until swaps are seen to wait).
    FramePacer(double refreshHz, bool vsyncClaimed);

    double refreshHz() const { return refreshHz_; }
    // Whether swaps are trusted to wait for the refresh.
    bool trustsVsync() const { return trustsVsync_; }

    // How long to sleep before presenting a frame at `now`, so that frames come at most
    // `framesPerSecond` a second (0 or less: the refresh rate). A frame that is already
    // late waits for nothing, and lateness is not made up later by a burst of frames.
    double holdBack(double now, double framesPerSecond);

    // A frame was presented; `now` is when its swap returned, `heldBack` what
    // holdBack() returned for it.
    void presented(double now, double heldBack);

    // The player touched something while a frame was held back for a low still rate:
    // the wait was cut short at `now`, and the frames that answer keep their interval
    // from here, not from the deadline that was given up.
    void interrupted(double now);

private:
    static constexpr int kIntervalsToJudge = 30;  // unheld frames in one window of judgement

    double refreshHz_;
    bool trustsVsync_;
    double nextDeadline_ = -1;  // when the last held frame was due; < 0 before the first
    double lastPresent_ = -1;
    int intervalsSeen_ = 0;
    int fastIntervals_ = 0;
};

}  // namespace greenlight
