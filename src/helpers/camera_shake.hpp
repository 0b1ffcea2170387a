#pragma once

// Shakes the camera it sits on when the watched vehicle lands hard or is wrecked, and
// whenever Shake is called. Put it after the camera's rig (FollowCamera) on the same
// object: the rig places the camera in its late update, and the shake moves it from
// there. When the rig has let go (its target is gone), the shake works around the pose
// the camera was left in, so the shaking never drifts the camera away.
//
// The shake follows "trauma" in 0..1: each event adds to it, it falls off steadily,
// and the camera moves by trauma² times `amplitude` metres and `angle` degrees, so a
// small bump is a tremor and a crash a real jolt.

#include <array>

#include "engine/core/reflection.hpp"

namespace greenlight {

class RigidBody;

// A smooth wobble in −1..1 for each of the shake's channels (0..4), from a few sines of
// unrelated frequencies: the same `time` always gives the same offset.
float shakeNoise(int channel, float time);

class CameraShake : public Component {
public:
    Ref<Transform> target;       // the vehicle's body; its landings and its removal shake
    float hardLanding = 5;       // units/s the fall must stop by within a quarter second
    float landingShake = 0.35f;  // trauma of a landing that stops exactly `hardLanding`
    float crashShake = 0.9f;     // trauma when the vehicle is taken away (wrecked)
    float amplitude = 0.4f;      // metres at full trauma
    float angle = 3;             // degrees of pitch and roll at full trauma
    float frequency = 14;        // wobbles per second
    float recovery = 1.2f;       // trauma lost per second

    // Adds `trauma` (0..1) to the shake, at most up to full.
    void Shake(float trauma);
    float trauma() const { return trauma_; }

    void fixedUpdate() override;
    void lateUpdate() override;

    static void reflect(TypeBuilder<CameraShake>& t);

private:
    void watchLanding(const RigidBody& body);
    void restFromRig();

    static constexpr int kWindow = 12;  // physics steps: a quarter second

    float trauma_ = 0;
    float clock_ = 0;
    bool watching_ = false;                    // the target was alive at the last step
    std::array<float, kWindow> recentFall_{};  // vertical speeds of the last steps
    int recentCount_ = 0;
    int recentNext_ = 0;

    // The pose the rig (or the scene) gave the camera, and the shaken pose shown last.
    bool shaken_ = false;
    Vec3 restPosition_, shownPosition_;
    Quat restRotation_, shownRotation_;
};

}  // namespace greenlight
