/*
 * Plays a crate opening from one clock that restarts whenever the component is enabled. Each
 * update turns the clock into a LootBoxMoment, fires the burst and sound once when opening begins,
 * and poses box and lid from that moment. Poses are built on the rest values taken in awake, so
 * they don't accumulate from frame to frame.
 */
#include "helpers/loot_box_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"

namespace greenlight {

LootBoxMoment lootBoxMoment(float t, float shakeTime, float openTime) {
    // With a shakeTime of 1.2, t = 0.6 gives shake 0.5.
    if (t < shakeTime) return {std::clamp(t / std::max(shakeTime, 1e-3f), 0.0f, 1.0f), 0, false};
    // An openTime of 0 goes straight to fully open and done, without dividing by zero.
    const float u = openTime > 0 ? (t - shakeTime) / openTime : 1.0f;
    return {0, std::min(u, 1.0f), u >= 1};
}

// These rest values must be read before the first pose, which overwrites the transforms.
void LootBoxEffect::awake() {
    if (const Transform* b = box.get()) {
        boxPosition_ = b->localPosition();
        boxRotation_ = b->localRotation();
        boxScale_ = b->localScale();
    }
    if (const Transform* l = lid.get()) {
        lidPosition_ = l->localPosition();
        lidRotation_ = l->localRotation();
    }
}

void LootBoxEffect::onEnable() {
    clock_ = 0;
    opened_ = false;
    if (SceneObject* sparks = burst.get()) sparks->setActive(false);
    for (const Ref<Transform>& part : {box, lid})
        if (Transform* p = part.get()) p->object().setActive(true);
    // A default moment has no shake and no opening, so this undoes the shrink and lid flight of an
    // earlier run.
    pose({});
}

void LootBoxEffect::update() {
    clock_ += Time::deltaTime();
    const LootBoxMoment m = lootBoxMoment(clock_, shakeTime, openTime);
    // A frame long enough to skip the whole opening still has open at 1, so the burst and sound go
    // off before the parts are hidden.
    if (m.open > 0 && !opened_) open();
    pose(m);
    if (m.done)
        for (const Ref<Transform>& part : {box, lid})
            if (Transform* p = part.get()) p->object().setActive(false);
}

void LootBoxEffect::open() {
    opened_ = true;
    if (SceneObject* sparks = burst.get()) sparks->setActive(true);
    if (AudioSource* s = sound.get(); s && s->isActiveAndEnabled() && s->clip()) s->play();
}

void LootBoxEffect::pose(const LootBoxMoment& m) {
    // Squaring the shake holds the wobble back early on: at shake 0.5 a shakeAngle of 7 allows
    // only 1.75 degrees.
    const float wobble = shakeAngle * m.shake * m.shake * std::sin(2 * kPi * shakeRate * clock_);
    if (Transform* b = box.get()) {
        // The crate rocks from side to side on its base and hops a little at each rock.
        const float hop = 0.08f * m.shake * std::fabs(std::sin(2 * kPi * shakeRate * clock_));
        // Slow at first, then faster: half open, the crate still has 0.75 of its size.
        const float shrink = 1 - m.open * m.open;
        b->setLocalRotation(boxRotation_ * Quat::angleAxis(wobble, Vec3::forward()));
        b->setLocalPosition(boxPosition_ + Vec3::up() * hop);
        b->setLocalScale(boxScale_ * shrink);
    }
    if (Transform* l = lid.get()) {
        const float rise = lidRise * (1 - (1 - m.open) * (1 - m.open));  // fast, then slowing
        // open times openTime is the seconds since the burst, so 600 degrees per second over 0.7
        // seconds ends at 420 degrees.
        const float spin = lidSpin * m.open * openTime;
        l->setLocalRotation(lidRotation_ * Quat::angleAxis(wobble * 1.5f + spin, Vec3{1, 0, 0.4f}));
        l->setLocalPosition(lidPosition_ + Vec3::up() * rise);
    }
}

void LootBoxEffect::reflect(TypeBuilder<LootBoxEffect>& t) {
    t.field("box", &LootBoxEffect::box)
        .required()
        .field("lid", &LootBoxEffect::lid)
        .field("burst", &LootBoxEffect::burst)
        .field("sound", &LootBoxEffect::sound)
        .field("shakeTime", &LootBoxEffect::shakeTime)
        .field("openTime", &LootBoxEffect::openTime)
        .field("shakeAngle", &LootBoxEffect::shakeAngle)
        .field("shakeRate", &LootBoxEffect::shakeRate)
        .field("lidRise", &LootBoxEffect::lidRise)
        .field("lidSpin", &LootBoxEffect::lidSpin);
}

}  // namespace greenlight
