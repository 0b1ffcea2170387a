#pragma once

// A procedural animator for the traffic's models: each bone swings about an axis, or
// spins, in step with how fast its agent moves. A walk is a stride cycle whose swing
// grows with speed (a run swings wider and faster); standing still, the bones sway a
// little at the idle rate. Agents set the speed every frame; disabling the animator
// leaves the bones where they are (a ragdoll's physics takes them over then).

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

struct BoneSwing {
    Ref<Transform> bone;
    Vec3 axis = Vec3::right();  // in the bone's parent space
    float swing = 25.0f;        // degrees either way at the reference speed
    float phase = 0.0f;         // share of a cycle (0..1) this bone runs ahead
    float rate = 1.0f;          // its cycles per cycle of the animator (a crank turns slower than a wheel)
    bool spin = false;          // turns round and round instead (wheels, cranks)

    template <class Fields>
    static void reflect(Fields& f) {
        f.field("bone", &BoneSwing::bone)
            .field("axis", &BoneSwing::axis)
            .field("swing", &BoneSwing::swing)
            .field("phase", &BoneSwing::phase)
            .field("rate", &BoneSwing::rate)
            .field("spin", &BoneSwing::spin);
    }
};

class Animator : public Component {
public:
    std::vector<BoneSwing> bones;
    float strideLength = 1.4f;    // units covered by one cycle
    float referenceSpeed = 1.4f;  // units/s at which a swing is as written
    float maxSwingScale = 1.7f;   // a run's swing, as a multiple of the written one
    float idleRate = 0.3f;        // cycles/s standing still
    float idleSwing = 0.08f;      // share of the swing standing still

    void setSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
    float speed() const { return speed_; }

    void awake() override;
    void update() override;

    static void reflect(TypeBuilder<Animator>& t);

private:
    std::vector<Quat> rest_;  // each bone's local rotation when the animator woke
    float speed_ = 0;
    float cycle_ = 0;
};

}  // namespace greenlight
