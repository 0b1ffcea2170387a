#pragma once

// The flying icon of a collect effect: an image that pops out of a pop position, flies
// in a straight line to a counter while it shrinks, and credits the counter when it
// lands. An icon is made once from its template and reused: after landing it waits,
// hidden and not running, for the next pickup.
//
// Positions are the icon's world position, which for a UI widget is its screen position
// in pixels with y growing downward, so "up" on the screen is -y. The motion advances
// once per physics step, so it stands still while the time scale is 0.
//
// What the icon asks of the objects it is given:
//   the counter's object carries a component with the reflected operation AddItem(int),
//     which the icon calls with kCreditPerIcon when it lands;
//   the owner (the effect's controller) has the reflected operation PlayCollectingSound,
//     which the icon calls when its sound mode says so.

#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"
#include "platform/collect/collect_modes.hpp"

namespace greenlight {

namespace ui {
class Image;
}

class CollectAnimation : public Component {
public:
    static constexpr int kCreditPerIcon = 50;

    // Flight settings of the icon template. Pixels and seconds.
    float popDuration = 0.35f;      // the pop, before the flight to the counter
    float popRise = 90;             // how far an upward pop rises
    float sidewaysSpread = 60;      // an upward pop drifts up to this far to either side
    float explosionDistance = 110;  // how far an explosion throws the icon
    float flySpeed = 1400;          // per second, toward the counter
    float landingScale = 0.5f;      // scale on landing, as a fraction of the scale at the start

    // Remembers the counter (and finds its AddItem), makes the icon a child of `parent`
    // at `localPosition` and `localScale`, and keeps the modes and the owner.
    void initialise(Transform& counter, Transform& parent, Vec3 localPosition, Vec3 localScale,
                    CollectSoundMode soundMode, CollectExpansionMode expansionMode, Component& owner);
    // Marks the icon running, shows its image and starts the flight.
    void launch();
    // True from launch() until the icon lands (or its flight is cut short).
    bool isRunning() const { return running_; }

    void awake() override;
    void onDisable() override;

    static void reflect(TypeBuilder<CollectAnimation>& t) {
        t.field("popDuration", &CollectAnimation::popDuration)
            .field("popRise", &CollectAnimation::popRise)
            .field("sidewaysSpread", &CollectAnimation::sidewaysSpread)
            .field("explosionDistance", &CollectAnimation::explosionDistance)
            .field("flySpeed", &CollectAnimation::flySpeed)
            .field("landingScale", &CollectAnimation::landingScale);
    }

private:
    // A component on some object and one of its reflected operations; empty when the
    // object has no component with that operation.
    struct BoundOperation {
        Ref<Component> target;
        const OperationInfo* operation = nullptr;
        void invoke(OperationArgument argument) const;
    };
    static BoundOperation bind(const SceneObject& object, std::string_view name, ArgumentKind argument);

    Routine flight();
    Vec3 popOffset() const;
    void playSound() const;
    void land();
    void showImage(bool shown) const;

    Ref<Transform> counter_;
    BoundOperation credit_;  // AddItem on the counter
    BoundOperation sound_;   // PlayCollectingSound on the owner
    CollectSoundMode soundMode_ = CollectSoundMode::NoSound;
    CollectExpansionMode expansionMode_ = CollectExpansionMode::Upward;
    Vec3 launchScale_ = Vec3::one();
    bool running_ = false;
};

}  // namespace greenlight
