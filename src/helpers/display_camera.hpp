#pragma once

// A camera that circles a vehicle on display (the offer podium, the finish), looking
// at it: `radius` metres out, `height` above it, going round at `speed` degrees per
// second from `startAngle` (counted from behind the target, as the target is turned),
// with a gentle rise and fall so the view does not feel mechanical. It places itself
// at once when it is shown, so it never swoops in.

#include "engine/core/reflection.hpp"

namespace greenlight {

// Where the camera is `angle` degrees round `centre` from behind a target whose nose
// points `heading` degrees (0: on the target's −z side looking along its nose, growing
// clockwise seen from above), `radius` out and `height` up.
Vec3 displayOrbitPoint(Vec3 centre, float heading, float radius, float height, float angle);

class DisplayCamera : public Component {
public:
    Ref<Transform> target;   // what is on display
    float radius = 8;        // metres from the target
    float height = 2.5f;     // metres above the target
    float aimHeight = 0.6f;  // metres above the target that the camera looks at
    float speed = 12;        // degrees per second round the target
    float startAngle = 0;    // degrees, where the circle starts each time it is shown
    float bob = 0.4f;        // metres of rise and fall over each half turn

    void onEnable() override;
    void lateUpdate() override;

    float currentAngle() const { return angle_; }

    static void reflect(TypeBuilder<DisplayCamera>& t);

private:
    void place();

    float angle_ = 0;
};

}  // namespace greenlight
