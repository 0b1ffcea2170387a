#pragma once

// A bare test car for trying the on-screen steering wheel: it rolls ahead at 10 units
// a second and, in every physics step, turns about the world's vertical by the wheel's
// axis in degrees. It has no body or physics of its own; it moves its transform.

#include "engine/core/reflection.hpp"

namespace greenlight {

class CarExample : public Component {
private:
    float rotate = 0;  // degrees about the world's vertical, summed over the steps

public:
    void start() override;
    void fixedUpdate() override;

    float heading() const { return rotate; }

    static void reflect(TypeBuilder<CarExample>& type);
};

}  // namespace greenlight
