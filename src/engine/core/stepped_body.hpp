#pragma once

// A component whose object the physics steps move and which can say where to draw the
// object between two steps. The renderer asks the nearest one at or above what it
// draws, so that it needs to know nothing of physics.

#include "engine/core/math.hpp"

namespace greenlight {

class SteppedBody {
public:
    // Whether the object is drawn between its step poses; when not, what hangs below it
    // is drawn where its transform is.
    virtual bool drawnBetweenSteps() const = 0;
    // Where to draw the object `stepFraction` (0..1) of the way from the pose of the
    // step before last to the pose of the last step.
    virtual Pose interpolatedPose(float stepFraction) const = 0;

protected:
    ~SteppedBody() = default;
};

}  // namespace greenlight
