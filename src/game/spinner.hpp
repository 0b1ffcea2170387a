#pragma once

// Turns its widget round and round on real time: something is being worked on.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

class Spinner : public Component {
public:
    float degreesPerSecond = 240;  // clockwise on the screen

    void update() override {
        angle_ -= degreesPerSecond * Time::unscaledDeltaTime();
        transform().setRotation(Quat::angleAxis(angle_, Vec3::forward()));
    }

    static void reflect(TypeBuilder<Spinner>& t) { t.field("degreesPerSecond", &Spinner::degreesPerSecond); }

private:
    float angle_ = 0;
};

}  // namespace greenlight
