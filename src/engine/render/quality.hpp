#pragma once

// How much the renderer spends on a frame. Three levels, each a set of limits; the
// governor below moves the 3D pass's resolution inside a level's range from the
// measured frame time, and (in automatic mode) moves between levels when the range is
// not enough, so that a weak machine keeps its frame rate without the player choosing
// settings. The UI is always drawn at the window's full resolution.

#include <optional>
#include <string_view>

namespace greenlight {

enum class Quality { Low, Medium, High };

struct QualityLimits {
    int shadowMapSize;        // texels per side; 0 turns shadows off
    float shadowDistance;     // metres in front of the camera that shadows cover
    float lowestRenderScale;  // of the window's width and height, for the 3D pass
    float drawDistance;       // metres; fog closes in before it, so nothing pops out of view
    float smallestPixels;     // props whose bounding sphere covers fewer pixels (radius) are skipped
    bool specular;            // highlights on shiny materials
};

QualityLimits qualityLimits(Quality quality);
std::string_view qualityName(Quality quality);
std::optional<Quality> qualityFromName(std::string_view name);  // "low", "medium", "high"

// Moves the render scale (and in automatic mode the quality level) so that frames fit
// their budget. Fed once per frame with what the frame cost; no clock is read here.
class QualityGovernor {
public:
    // `automatic` false: the level stays at `start` and only the scale moves.
    // `startScale` is held to the start level's range.
    QualityGovernor(Quality start, bool automatic, float startScale = 1.0f);

    Quality quality() const { return quality_; }
    bool automatic() const { return automatic_; }
    // Share of the window's width and height the 3D pass renders at, in
    // [lowestRenderScale of the level, 1], in steps of 1/kScaleSteps.
    float renderScale() const { return scale_; }

    // What a frame cost the processor, every thread counted (a software rasteriser's
    // among them), and what it may cost.
    struct ProcessorUse {
        double seconds;
        double budgetSeconds;
    };

    // `workSeconds`: what the frame cost to make, without any time spent waiting for
    // the display; `budgetSeconds`: what it may cost (one frame at the paced rate).
    // With `processor` the frame is judged by whichever of the two is further over
    // its budget: a scene left still may fit its time easily and still spend more of
    // the machine than it should.
    void frameDone(double workSeconds, double budgetSeconds, std::optional<ProcessorUse> processor = {});

    static constexpr int kWindow = 8;       // frames judged together
    static constexpr int kScaleSteps = 40;  // the scale moves in 2.5 % steps

private:
    void setScale(float scale);

    Quality quality_;
    bool automatic_;
    float scale_ = 1.0f;
    double windowWork_ = 0;
    double windowBudget_ = 0;
    int windowFrames_ = 0;
    int windowMissed_ = 0;  // frames of the window that cost more than their budget
    int slowWindowsAtFloor_ = 0;
    int fastWindowsAtTop_ = 0;
    int trialWindowsLeft_ = 0;  // after a rise, the windows until it has held
    int risePatience_ = 1;      // multiplies the windows a rise waits for
};

}  // namespace greenlight
