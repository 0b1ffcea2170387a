#pragma once

// The finish's view of the player's car: it sits on the finish camera, and when the
// finish shows it, it looks for the car and views it from a free angle round it (the
// first of its angles that rays from the car's body and from over its roof reach without
// meeting scenery, starting from a rear three-quarter view, with the finish behind it), a little above, aimed
// past the car and the confetti over it so that the car stands in the left of the picture, clear of the
// result panels in the middle, and slowly circles it while the celebration goes on. Should scenery come
// between, it pulls in in front of it. Without a car to find it keeps the authored view.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class FinishCamera : public Component {
public:
    float distance = 9;      // metres from the car
    float height = 3.2f;     // metres above it
    float aimHeight = 1.4f;  // metres above the car that it looks at (the confetti's way)
    float startAngle = 40;   // degrees round from straight behind the car, to its right
    float circleSpeed = 7;   // degrees a second round the car
    float sideOffset = 5;    // metres right of the car that it aims at

    void onEnable() override;
    void lateUpdate() override;

    // The angles tried, in order, from `start`: each side of it in turn, 30 degrees apart.
    static float tryAngle(float start, int attempt);

    static void reflect(TypeBuilder<FinishCamera>& t);

private:
    Vec3 placeAt(float angle) const;
    Vec3 eye() const;
    // The share of the way from the car to `place` that both rays keep clear.
    float clearToward(Vec3 place);

    Ref<Transform> car_;
    float heading_ = 0;  // the car's heading when the view began, degrees
    float angle_ = 0;    // round from behind the car, degrees
};

}  // namespace greenlight
