/*
 * Advances one cycle shared by the bones at a rate set by the agent's speed, and poses each bone
 * from it relative to its waking rotation.
 */
#include "platform/traffic/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

void Animator::awake() {
    rest_.clear();
    rest_.reserve(bones.size());
    // A missing bone still gets an entry, so that rest_ and bones share indices.
    for (const BoneSwing& b : bones) rest_.push_back(b.bone ? b.bone->localRotation() : Quat::identity());
}

void Animator::update() {
    float dt = Time::deltaTime();
    bool moving = speed_ > 0.05f;
    float rate = moving ? speed_ / std::max(strideLength, 0.01f) : idleRate;
    cycle_ += rate * dt;
    // At 2.8 units/s with a reference of 1.4 the ratio 2 is capped at 1.7, so a 25 degree swing
    // reaches 42.5.
    float scale =
        moving ? std::clamp(speed_ / std::max(referenceSpeed, 0.01f), 0.3f, maxSwingScale) : idleSwing;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = bones[i].bone.get();
        if (!bone) continue;
        const BoneSwing& b = bones[i];
        float t = cycle_ * b.rate + b.phase;
        float degrees = b.spin ? std::fmod(t, 1.0f) * 360.0f : b.swing * scale * std::sin(t * 2 * kPi);
        // Built from the rest rotation each frame, so swings don't accumulate.
        bone->setLocalRotation(Quat::angleAxis(degrees, b.axis) * rest_[i]);
    }
}

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("bones", &Animator::bones)
        .field("strideLength", &Animator::strideLength)
        .field("referenceSpeed", &Animator::referenceSpeed)
        .field("maxSwingScale", &Animator::maxSwingScale)
        .field("idleRate", &Animator::idleRate)
        .field("idleSwing", &Animator::idleSwing);
}

}  // namespace greenlight
