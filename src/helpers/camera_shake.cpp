#include "helpers/camera_shake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigid_body.hpp"

namespace greenlight {

float shakeNoise(int channel, float time) {
    // Per channel, three frequency ratios and phases far from simple fractions of each
    // other, so the sum never settles into a visible pattern.
    static constexpr float kRatios[5][3] = {{1.0f, 2.13f, 3.71f},
                                            {0.87f, 1.93f, 4.11f},
                                            {1.11f, 2.41f, 3.37f},
                                            {0.93f, 2.71f, 3.93f},
                                            {1.07f, 1.79f, 4.37f}};
    static constexpr float kPhases[5] = {0.0f, 1.7f, 3.1f, 4.4f, 5.3f};
    const int c = std::clamp(channel, 0, 4);
    float sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += std::sin(2 * kPi * kRatios[c][i] * time + kPhases[c] * (i + 1)) / (i + 1);
    return sum / (1.0f + 0.5f + 1.0f / 3.0f);
}

void CameraShake::Shake(float trauma) { trauma_ = std::clamp(trauma_ + std::max(trauma, 0.0f), 0.0f, 1.0f); }

void CameraShake::fixedUpdate() {
    const Transform* body = target.get();
    if (!body) {
        // Only a vehicle that was there and went away was wrecked; an unset target is not.
        if (watching_) Shake(crashShake);
        watching_ = false;
        return;
    }
    watching_ = true;
    if (const RigidBody* rb = body->object().getComponent<RigidBody>()) watchLanding(*rb);
}

// A hard landing: within the last quarter second the vehicle fell faster than
// `hardLanding` and has since stopped falling by at least that much.
void CameraShake::watchLanding(const RigidBody& body) {
    const float vy = body.velocity().y;
    recentFall_[static_cast<std::size_t>(recentNext_)] = vy;
    recentNext_ = (recentNext_ + 1) % kWindow;
    recentCount_ = std::min(recentCount_ + 1, kWindow);
    const float fastest = *std::min_element(recentFall_.begin(), recentFall_.begin() + recentCount_);
    const float stopped = vy - fastest;
    if (fastest < -hardLanding && stopped >= hardLanding) {
        Shake(landingShake * stopped / hardLanding);
        recentCount_ = 0;  // one landing, one shake
        recentNext_ = 0;
    }
}

void CameraShake::lateUpdate() {
    const float dt = Time::deltaTime();
    clock_ += dt;
    restFromRig();
    if (trauma_ <= 0) {
        if (shaken_) transform().setPositionAndRotation(restPosition_, restRotation_);
        shaken_ = false;
        return;
    }
    const float strength = trauma_ * trauma_;
    const float t = clock_ * frequency;
    const Vec3 offset = restRotation_ * Vec3{shakeNoise(0, t), shakeNoise(1, t), shakeNoise(2, t) * 0.5f};
    const Quat tilt =
        Quat::euler(angle * strength * shakeNoise(3, t), 0, angle * strength * shakeNoise(4, t));
    shownPosition_ = restPosition_ + offset * (amplitude * strength);
    shownRotation_ = restRotation_ * tilt;
    transform().setPositionAndRotation(shownPosition_, shownRotation_);
    shaken_ = true;
    trauma_ = std::max(0.0f, trauma_ - recovery * dt);
}

// Where the camera would be without the shake: where the rig put it this frame, or,
// when nothing has moved it since the last shaken pose, the rest pose from before.
void CameraShake::restFromRig() {
    const Vec3 position = transform().position();
    const Quat rotation = transform().rotation();
    // Compared number by number: an angle from a dot product near 1 is all rounding.
    const bool untouched = shaken_ && distance(position, shownPosition_) < 1e-4f &&
                           std::fabs(dot(rotation, shownRotation_)) > 1 - 1e-6f;
    if (untouched) return;
    restPosition_ = position;
    restRotation_ = rotation;
}

void CameraShake::reflect(TypeBuilder<CameraShake>& t) {
    t.field("target", &CameraShake::target)
        .field("hardLanding", &CameraShake::hardLanding)
        .field("landingShake", &CameraShake::landingShake)
        .field("crashShake", &CameraShake::crashShake)
        .field("amplitude", &CameraShake::amplitude)
        .field("angle", &CameraShake::angle)
        .field("frequency", &CameraShake::frequency)
        .field("recovery", &CameraShake::recovery)
        .operation("Shake", &CameraShake::Shake);
}

}  // namespace greenlight
