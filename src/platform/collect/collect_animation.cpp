#include "platform/collect/collect_animation.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui_image.hpp"

namespace greenlight {
namespace {

// Fast out of the pop position, settling at the end of the pop.
float easeOut(float t) {
    float rest = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - rest * rest;
}

// The slowest flight still lands, so a template with no speed set cannot strand an icon.
constexpr float kMinFlySpeed = 1.0f;

}  // namespace

void CollectAnimation::BoundOperation::invoke(OperationArgument argument) const {
    if (Component* c = target.get()) operation->invoke(*c, argument);
}

CollectAnimation::BoundOperation CollectAnimation::bind(const SceneObject& object, std::string_view name,
                                                        ArgumentKind argument) {
    for (const auto& c : object.components()) {
        const ComponentType* type = c->type();
        if (!type) continue;
        for (const OperationInfo& op : type->operations)
            if (op.name == name && op.argument == argument) return {Ref<Component>(c.get()), &op};
    }
    return {};
}

// A fresh icon waits hidden until it is launched.
void CollectAnimation::awake() { showImage(false); }

void CollectAnimation::initialise(Transform& counter, Transform& parent, Vec3 localPosition, Vec3 localScale,
                                  CollectSoundMode soundMode, CollectExpansionMode expansionMode,
                                  Component& owner) {
    counter_ = &counter;
    credit_ = bind(counter.object(), "AddItem", ArgumentKind::Int);
    if (!credit_.operation)
        logError("collect icon '" + object().name() + "': the counter '" + counter.object().name() +
                     "' has no component with an AddItem(int) operation; landing icons credit nothing",
                 &counter.object());
    sound_ = bind(owner.object(), "PlayCollectingSound", ArgumentKind::None);
    transform().setParent(&parent, false);
    transform().setLocalPosition(localPosition);
    transform().setLocalScale(localScale);
    launchScale_ = localScale;
    soundMode_ = soundMode;
    expansionMode_ = expansionMode;
}

void CollectAnimation::launch() {
    stopAllRoutines();
    running_ = true;
    showImage(true);
    startRoutine(flight());
}

void CollectAnimation::onDisable() {
    // A flight cut short (its object hidden or destroyed) credits nothing, as one still
    // in the air when the scene unloads; the icon is free again for the next pickup.
    stopAllRoutines();
    if (running_) {
        running_ = false;
        showImage(false);
    }
}

Routine CollectAnimation::flight() {
    if (soundMode_ == CollectSoundMode::AtBeginning) playSound();

    const Vec3 popStart = transform().position();
    const Vec3 offset = popOffset();
    for (float t = 0; t < popDuration;) {
        co_await nextPhysicsStep();
        t += Time::fixedDeltaTime();
        transform().setPosition(popStart + offset * easeOut(t / popDuration));
    }

    float total = -1;  // distance from the end of the pop to the counter, set on the first step
    for (;;) {
        Transform* counter = counter_.get();
        if (!counter) break;  // the counter is gone: nothing to land on
        const Vec3 here = transform().position();
        const Vec3 target = counter->position();
        const float remaining = distance(here, target);
        if (total < 0) total = remaining;
        const float stride = std::max(flySpeed, kMinFlySpeed) * Time::fixedDeltaTime();
        if (remaining <= stride) {
            transform().setPosition(target);
            transform().setLocalScale(launchScale_ * landingScale);
            land();
            co_return;
        }
        const Vec3 next = here + (target - here) * (stride / remaining);
        transform().setPosition(next);
        const float travelled = total > 0 ? 1.0f - distance(next, target) / total : 1.0f;
        transform().setLocalScale(launchScale_ * lerp(1.0f, landingScale, std::clamp(travelled, 0.0f, 1.0f)));
        co_await nextPhysicsStep();
    }
    running_ = false;
    showImage(false);
}

Vec3 CollectAnimation::popOffset() const {
    if (expansionMode_ == CollectExpansionMode::Explosion) {
        const float angle = randomRange(0.0f, 360.0f) * kDegToRad;
        return Vec3{std::cos(angle), std::sin(angle), 0} * explosionDistance;
    }
    return {randomRange(-sidewaysSpread, sidewaysSpread), -popRise, 0};
}

void CollectAnimation::playSound() const { sound_.invoke({}); }

void CollectAnimation::land() {
    if (soundMode_ == CollectSoundMode::AtEnd) playSound();
    credit_.invoke(kCreditPerIcon);
    showImage(false);
    running_ = false;
}

void CollectAnimation::showImage(bool shown) const {
    if (auto* image = getComponent<ui::Image>()) image->setEnabled(shown);
}

}  // namespace greenlight
