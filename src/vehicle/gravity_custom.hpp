#pragma once

// Gives one body a gravity of its own: the engine's gravity is switched off for the
// body on its object before the first frame, and every physics step pulls it along
// the world's vertical with an acceleration of `gravity`, whatever its mass. A heavy
// -30 keeps a buggy pressed to the road and brings it down hard after a jump.

#include "engine/core/reflection.hpp"

namespace greenlight {

class RigidBody;

class GravityCustom : public Component {
private:
    Ref<RigidBody> rb;  // the body on this object, found before the first frame

public:
    float gravity = -30;  // units/s², along the world's up axis

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    static void reflect(TypeBuilder<GravityCustom>& type);
};

}  // namespace greenlight
