#pragma once

// The crate an offered vehicle arrives in. Each time its object is shown the crate
// stands closed over the vehicle and shakes harder and harder for `shakeTime`; then
// it bursts: the lid flies up spinning, the sparks (`burst`) go off with the sound,
// and the crate shrinks away over `openTime`, leaving the vehicle on the podium.

#include "engine/core/reflection.hpp"

namespace greenlight {

class AudioSource;

// Where the opening stands `t` seconds after the crate was shown.
struct LootBoxMoment {
    float shake = 0;    // 0..1 while shaking (how hard), 0 once open
    float open = 0;     // 0 while shaking, then 0..1 through the opening
    bool done = false;  // the crate is gone
};
LootBoxMoment lootBoxMoment(float t, float shakeTime, float openTime);

class LootBoxEffect : public Component {
public:
    Ref<Transform> box;      // the crate's body
    Ref<Transform> lid;      // its lid
    Ref<SceneObject> burst;  // shown as it opens
    Ref<AudioSource> sound;  // played as it opens
    float shakeTime = 1.2f;  // seconds of shaking before it opens
    float openTime = 0.7f;   // seconds from bursting to gone
    float shakeAngle = 7;    // degrees of the hardest wobble
    float shakeRate = 7;     // wobbles per second
    float lidRise = 5;       // metres the lid flies up
    float lidSpin = 600;     // degrees per second the lid tumbles

    void awake() override;
    void onEnable() override;
    void update() override;

    bool opened() const { return opened_; }

    static void reflect(TypeBuilder<LootBoxEffect>& t);

private:
    void pose(const LootBoxMoment& m);
    void open();

    float clock_ = 0;
    bool opened_ = false;
    Vec3 boxPosition_, lidPosition_;
    Quat boxRotation_, lidRotation_;
    Vec3 boxScale_{1, 1, 1};
};

}  // namespace greenlight
