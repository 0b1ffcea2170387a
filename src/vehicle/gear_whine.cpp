/*
 * Each frame the pedal is smoothed into a load, which sets the volume outright and shades a pitch
 * taken from the forward speed. The load carries over between frames, so the sound swells and
 * fades instead of switching.
 */
#include "vehicle/gear_whine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"
#include "vehicle/car_controller.hpp"

namespace greenlight {

// The fraction of speed over span is the place within the gear: 22.5 at span 9 is 2.5 gears, so
// halfway from low to high. A span of zero or less would break the division and gives low.
float whinePitch(float speed, float gearSpan, float low, float high) {
    if (gearSpan <= 0) return low;
    const float through = std::fabs(speed) / gearSpan;
    return low + (high - low) * (through - std::floor(through));
}

void GearWhine::update() {
    const carController* car = controller.get();
    AudioSource* source = whine.get();
    if (!car || !source) return;
    // A pedal pressed backward loads the gearbox just as much; off the ground the target is 0, so
    // the whine fades rather than cuts.
    const float pedal = car->grounded ? std::min(std::fabs(carController::accelFwd), 1.0f) : 0.0f;
    // The real frame time: the whine fades out while the game is paused too.
    load_ += (pedal - load_) * std::clamp(response * Time::unscaledDeltaTime(), 0.0f, 1.0f);
    source->setVolume(maxVolume * load_);
    // The load moves the pitch between 0.9 and 1.1 times its gear value.
    source->setPitch(whinePitch(car->carVelocity.z, gearSpan, lowPitch, highPitch) * (0.9f + 0.2f * load_));
}

void GearWhine::reflect(TypeBuilder<GearWhine>& t) {
    t.field("controller", &GearWhine::controller)
        .required()
        .field("whine", &GearWhine::whine)
        .required()
        .field("gearSpan", &GearWhine::gearSpan)
        .field("lowPitch", &GearWhine::lowPitch)
        .field("highPitch", &GearWhine::highPitch)
        .field("maxVolume", &GearWhine::maxVolume)
        .field("response", &GearWhine::response);
}

}  // namespace greenlight
