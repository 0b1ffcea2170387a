#pragma once

// The gearbox under the engine: a thin whine that rises with the speed through each
// gear and drops back as the next gear takes over, loud while the pedal is down and
// dying away when it is let go, silent in the air. On the vehicle beside its engine
// sounds; it only sets its own audio source's pitch and volume.

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

class carController;

// The whine's pitch at a forward speed: from `low` at the start of each gear to `high`
// at its end, gears `gearSpan` units/s wide; backward counts as forward.
float whinePitch(float speed, float gearSpan, float low, float high);

class GearWhine : public Component {
public:
    // Editor fields.
    Ref<carController> controller;  // the vehicle, read for its pedal, speed and ground
    Ref<AudioSource> whine;         // a looping "whine" clip
    float gearSpan = 9;             // units/s a gear
    float lowPitch = 0.7f;
    float highPitch = 1.6f;
    float maxVolume = 0.35f;
    float response = 6;  // how fast the volume follows the pedal, per second

    void update() override;

    static void reflect(TypeBuilder<GearWhine>& t);

private:
    float load_ = 0;  // the pedal as the ear hears it, 0..1
};

}  // namespace greenlight
