#pragma once

// The splash where something falls or drives into a pool: on the pool's object, it
// hears the water box's trigger and, for a body entering fast enough, bursts its
// particles at the point of the surface above the body and plays its sound there,
// louder the faster the body came. A vehicle whose body and wheels enter one after the
// other makes one splash: entries close together in place and time count once.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class AudioSource;
class ParticleSystem;

class WaterSplash : public Component {
public:
    // Editor fields. The spray and its sound sit on one object of the scene's, which
    // the splash moves to where it happens.
    Ref<ParticleSystem> spray;
    Ref<AudioSource> sound;
    float minimumSpeed = 3;       // units/s a body must enter with
    float particlesPerSpeed = 3;  // spray particles per unit/s of entry speed
    int maximumParticles = 90;    // the most one splash bursts
    float fullVolumeSpeed = 16;   // units/s at which the sound plays at full volume

    // How many particles a body entering at `speed` throws up: none below the minimum.
    int particlesFor(float speed) const;

    void onTriggerEnter(Component& otherCollider) override;

    static void reflect(TypeBuilder<WaterSplash>& t);

private:
    struct Recent {
        Vec3 point;
        float time;
    };
    bool splashedNear(Vec3 point, float now);

    std::vector<Recent> recent_;
};

}  // namespace greenlight
