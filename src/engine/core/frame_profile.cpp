#include "engine/core/frame_profile.hpp"

#include <numeric>

namespace greenlight {
namespace {

constexpr std::array<std::string_view, kFramePhaseCount> kNames{
    "input",      "start",   "physics",     "update", "routines", "scheduled",
    "lateUpdate", "destroy", "sceneSwitch", "layout", "audio",    "render"};

// Each frame moves the recent time this share of the way to the frame's own.
constexpr double kRecentWeight = 1.0 / 60.0;

}  // namespace

std::string_view phaseName(FramePhase phase) { return kNames[static_cast<std::size_t>(phase)]; }

void FrameProfile::endFrame() {
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
        total_[i] += current_[i];
        // The first frame sets the recent times, so the overlay does not climb up from 0.
        recent_[i] = frames_ == 0 ? current_[i] : recent_[i] + (current_[i] - recent_[i]) * kRecentWeight;
        current_[i] = 0;
    }
    ++frames_;
}

double FrameProfile::meanMs(FramePhase phase) const {
    return frames_ == 0 ? 0.0 : total_[index(phase)] / static_cast<double>(frames_);
}

double FrameProfile::recentFrameMs() const { return std::accumulate(recent_.begin(), recent_.end(), 0.0); }

}  // namespace greenlight
