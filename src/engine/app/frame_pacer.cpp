#include "engine/app/frame_pacer.hpp"

#include <algorithm>

namespace greenlight {

namespace {

constexpr double kUnknownRefreshHz = 60.0;
// A swap that vsync holds comes at least this share of a refresh after the one before.
constexpr double kHeldShare = 0.75;

}  // namespace

FramePacer::FramePacer(double refreshHz, bool vsyncClaimed)
    : refreshHz_(refreshHz > 0 ? refreshHz : kUnknownRefreshHz), trustsVsync_(vsyncClaimed) {}

double FramePacer::holdBack(double now, double framesPerSecond) {
    const double rate = framesPerSecond > 0 ? framesPerSecond : refreshHz_;
    // With vsync honoured, frames at the refresh rate need no help; a lower rate (a still
    // menu) is still slept for, and the swap then waits for the refresh after it.
    if (trustsVsync_ && rate >= refreshHz_ * 0.95) {
        nextDeadline_ = now;
        return 0;
    }
    const double interval = 1.0 / rate;
    const double due = nextDeadline_ < 0 ? now : nextDeadline_ + interval;
    // Late: due now, and the schedule starts again from here.
    nextDeadline_ = std::max(due, now);
    return nextDeadline_ - now;
}

void FramePacer::interrupted(double now) { nextDeadline_ = std::min(nextDeadline_, now); }

void FramePacer::presented(double now, double heldBack) {
    const double since = lastPresent_ < 0 ? -1 : now - lastPresent_;
    lastPresent_ = now;
    if (!trustsVsync_ || since < 0 || heldBack > 0) return;
    // Only frames the pacer did not hold tell whether the swap waited. Judged in windows
    // of frames, and for as long as vsync is trusted: frames slower than the refresh
    // (a busy start) prove nothing either way.
    ++intervalsSeen_;
    if (since < kHeldShare / refreshHz_) ++fastIntervals_;
    if (fastIntervals_ * 2 > kIntervalsToJudge) trustsVsync_ = false;
    if (intervalsSeen_ == kIntervalsToJudge) intervalsSeen_ = fastIntervals_ = 0;
}

}  // namespace greenlight
