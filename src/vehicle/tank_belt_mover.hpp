#pragma once

// Scrolls a tracked vehicle's belt texture with its speed: once per frame the main
// texture of the belt's material slides along the belt by an amount proportional to
// the vehicle's forward speed, so the tracks run forward while it drives forward, the
// other way in reverse, and stand still at rest. The step is per frame, as the belt's
// BeltSpeed was tuned at the game's frame rate.
//
// It sits on the belt's own object, whose MeshRenderer draws the belt with its first
// material; the renderer's own copy of that material is scrolled, so no other belt
// made from the same template moves with it.

#include "engine/core/reflection.hpp"

namespace greenlight {

class Material;
class MeshRenderer;
class RigidBody;

class TankBeltMover : public Component {
public:
    // The vehicle body; its object carries the carController whose forward speed moves
    // the belt. The scene owns it.
    Ref<RigidBody> vehicle;

private:
    // The belt's renderer on this object; its own copy of material 0 is the belt.
    Ref<MeshRenderer> beltRenderer_;

public:
    float BeltSpeed = 0;  // texture repeats per frame at 1000 units/s forward

    void awake() override;
    void start() override;
    void update() override;

    // The material being scrolled, or null when the object has no belt renderer.
    Material* beltMat() const;

    static void reflect(TypeBuilder<TankBeltMover>& type);
};

}  // namespace greenlight
