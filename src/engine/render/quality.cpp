#include "engine/render/quality.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace greenlight {

namespace {

constexpr std::array<std::string_view, 3> kNames{"low", "medium", "high"};

// A frame aims at this share of its budget, which leaves room for the frames that
// cost more than the average of their window.
constexpr double kAim = 0.8;
// Below this share of the aim the scale grows again, toward where the fill would take
// this share, by at most a quarter a window: a machine with room to spare gets back to
// full resolution within a few windows of starting small (a garage resting at 15
// frames a second judges a window only every half second).
constexpr double kRoomToGrow = 0.7;
constexpr double kMostGrowth = 1.25;
// Windows in a row before the level changes: down fast, up slowly (about 0.25 s and
// 2 s at 60 frames a second), so that one slow moment does not make the game blurry
// for long and one quiet moment does not bring back the cost.
constexpr int kSlowWindowsToDrop = 2;
constexpr int kFastWindowsToRise = 16;
// Rise only when the next level's frames would still fit this share of the aim, taking
// a level up to cost this much more: measured on a software rasteriser, medium cost
// 1.10-1.14 times low, and high 1.21-1.44 times medium, on two cores and on fifteen.
constexpr double kNextLevelCost = 1.5;
constexpr double kRoomToRise = 0.9 / kNextLevelCost;
// A level given up this soon after rising to it was a rise the machine could not
// afford: the next try waits twice as long (up to kMostPatience times the first
// wait), so a machine on the edge does not keep paying for trials.
constexpr int kTrialWindows = 32;
constexpr int kMostPatience = 16;
// A window this far over its aim drops a level at once, whatever the scale: a machine
// that far behind (a level's first frames at a level it cannot afford) would otherwise
// shrink the scale window by window first and play a second or more of slow frames.
constexpr double kFarOver = 2.0;

}  // namespace

QualityLimits qualityLimits(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return {512, 30.0f, 0.4f, 220.0f, 2.5f, false};
        case Quality::Medium:
            return {1024, 45.0f, 0.5f, 320.0f, 1.5f, true};
        case Quality::High:
            break;
    }
    return {2048, 60.0f, 0.7f, 1.0e6f, 0.0f, true};
}

std::string_view qualityName(Quality quality) { return kNames[static_cast<std::size_t>(quality)]; }

std::optional<Quality> qualityFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Quality>(i);
    return std::nullopt;
}

QualityGovernor::QualityGovernor(Quality start, bool automatic, float startScale)
    : quality_(start), automatic_(automatic) {
    setScale(startScale);
}

void QualityGovernor::setScale(float scale) {
    const float lowest = qualityLimits(quality_).lowestRenderScale;
    const float stepped = std::round(scale * kScaleSteps) / kScaleSteps;
    scale_ = std::clamp(stepped, lowest, 1.0f);
}

void QualityGovernor::frameDone(double workSeconds, double budgetSeconds,
                                std::optional<ProcessorUse> processor) {
    if (processor && processor->budgetSeconds > 0 &&
        processor->seconds * budgetSeconds > workSeconds * processor->budgetSeconds) {
        workSeconds = processor->seconds;
        budgetSeconds = processor->budgetSeconds;
    }
    windowWork_ += std::max(workSeconds, 0.0);
    windowBudget_ += std::max(budgetSeconds, 1e-4);
    if (workSeconds > budgetSeconds) ++windowMissed_;
    if (++windowFrames_ < kWindow) return;
    // The share of the aim the window used; fill cost grows with the square of the scale.
    const double load = windowWork_ / (windowBudget_ * kAim);
    const bool missed = windowMissed_ > 0;
    windowWork_ = windowBudget_ = 0;
    windowFrames_ = windowMissed_ = 0;

    const float lowest = qualityLimits(quality_).lowestRenderScale;
    const bool atFloor = scale_ <= lowest + 1e-4f;
    const bool atTop = scale_ >= 1.0f - 1e-4f;
    if (load > 1.0) {
        // Shrink in one go to where the fill would fit, but by at most a fifth.
        setScale(scale_ * static_cast<float>(std::clamp(std::sqrt(1.0 / load), 0.8, 0.975)));
    } else if (missed) {
        // The window's mean fits, but a frame of it came too late for its refresh (a
        // costlier view, a core that woke late): a step down, so that such frames fit
        // too, and no growing back while they keep coming.
        setScale(scale_ - 1.0f / kScaleSteps);
    } else if (load < kRoomToGrow) {
        setScale(scale_ * static_cast<float>(std::clamp(std::sqrt(kRoomToGrow / load), 1.0, kMostGrowth)));
    }

    if (!automatic_) return;
    const bool onTrial = trialWindowsLeft_ > 0;
    if (onTrial && --trialWindowsLeft_ == 0) risePatience_ = 1;  // the last rise held
    slowWindowsAtFloor_ = atFloor && load > 1.0 ? slowWindowsAtFloor_ + 1 : 0;
    fastWindowsAtTop_ = atTop && load < kRoomToRise ? fastWindowsAtTop_ + 1 : 0;
    if ((slowWindowsAtFloor_ >= kSlowWindowsToDrop || load > kFarOver) && quality_ != Quality::Low) {
        quality_ = static_cast<Quality>(static_cast<int>(quality_) - 1);
        slowWindowsAtFloor_ = 0;
        if (onTrial) risePatience_ = std::min(risePatience_ * 2, kMostPatience);
        trialWindowsLeft_ = 0;
        // The cheaper level's savings come first; its range may start lower.
        setScale(scale_);
    } else if (fastWindowsAtTop_ >= kFastWindowsToRise * risePatience_ && quality_ != Quality::High) {
        quality_ = static_cast<Quality>(static_cast<int>(quality_) + 1);
        fastWindowsAtTop_ = 0;
        trialWindowsLeft_ = kTrialWindows;
        setScale(scale_);
    }
}

}  // namespace greenlight
