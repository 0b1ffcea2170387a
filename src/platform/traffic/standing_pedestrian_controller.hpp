#pragma once

// A pedestrian who stands in one place: it idles (its animator sways at the idle rate)
// and slowly looks about, turning its body a little either way from where it was put.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class Animator;

class StandingPedestrianController : public Component {
public:
    float lookAngle = 25.0f;  // degrees either way it turns to look about
    float lookPeriod = 7.0f;  // seconds for one look left and right

    void awake() override;
    void update() override;

    static void reflect(TypeBuilder<StandingPedestrianController>& t);

private:
    Ref<Animator> animator_;
    Quat facing_;  // where it was put
    float clock_ = 0;
};

}  // namespace greenlight
