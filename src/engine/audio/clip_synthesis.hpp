#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace greenlight {

// The game ships no sound files: its clips are computed here, each once, the first time
// a scene asks for it (see AudioClip::find). Every
// clip is mono, at kClipSampleRate, with samples in [-1, 1]. The loops repeat
// without a click: each is exactly periodic over its own length.
inline constexpr int kClipSampleRate = 44100;

// The engine's fundamental: 400 samples a cycle, so that a whole number of cycles fills
// the loop. Raising a source's pitch raises this tone, which the ear reads as revs.
inline constexpr float kEngineFundamental = kClipSampleRate / 400.0f;  // 110.25 Hz

std::vector<float> synthesizeEngineLoop();  // buzzing saw and pulse with a little noise

// The engines of the special vehicles, each a loop of its own character; like the car's,
// a whole number of cycles of the fundamental fills each loop.
inline constexpr float kTwinFundamental = kClipSampleRate / 300.0f;      // 147 Hz
inline constexpr float kElectricFundamental = kClipSampleRate / 100.0f;  // 441 Hz
inline constexpr float kDieselFundamental = kClipSampleRate / 800.0f;    // 55 Hz
inline constexpr float kV8Fundamental = kClipSampleRate / 500.0f;        // 88 Hz
inline constexpr float kTurbineFundamental = kClipSampleRate / 80.0f;    // 551 Hz
std::vector<float> synthesizeTwinLoop();      // a motorbike's uneven, bright two-cylinder bark
std::vector<float> synthesizeElectricLoop();  // a hub motor's smooth whine
std::vector<float> synthesizeDieselLoop();    // a tank's slow, knocking, muffled rumble
std::vector<float> synthesizeV8Loop();        // a buggy's deep, burbling eight
std::vector<float> synthesizeTurbineLoop();   // a ducted fan's whine over rushing air and rotor chop
// The outboard motor of a boat: a higher, hollow two-stroke rasp. Its fundamental is
// kOutboardFundamental, so the same engine curve sounds busier on the water.
inline constexpr float kOutboardFundamental = kClipSampleRate / 300.0f;  // 147 Hz
std::vector<float> synthesizeOutboardLoop();
std::vector<float> synthesizeSprayLoop();    // the hiss of a hull sliding across water
std::vector<float> synthesizeSplash();       // a body hitting the water: thump, rush, droplets
std::vector<float> synthesizeSkidLoop();     // band-passed noise with a rubbery flutter
std::vector<float> synthesizeCoinChime();    // two bright tones, the second ringing out
std::vector<float> synthesizeButtonClick();  // a few milliseconds of a tick
std::vector<float> synthesizeMusicLoop();    // four bars of pad, bass and arpeggio

// A four-bar loop in the menu music's manner, with its own chords, pace and groove.
// Notes are MIDI numbers (60 is middle C).
struct MusicChord {
    int bass;
    std::array<int, 3> notes;
};
struct MusicStyle {
    double barSeconds = 2.0;  // 120 beats a minute in four
    std::array<MusicChord, 4> chords{
        {{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}}};
    std::array<int, 8> arpeggio{0, 1, 2, 1, 0, 1, 2, 1};  // chord note on each eighth; −1 rests
    int arpeggioShift = 12;                               // semitones above the chord
    bool pulsingBass = false;                             // the bass on every eighth instead of once a bar
    float drums = 0;                                      // loudness of a kick and hi-hat groove; 0 for none
    float pad = 0.18f, bass = 0.45f, pluck = 0.22f;       // loudness of each part
};
std::vector<float> synthesizeMusicLoop(const MusicStyle& style);

// The levels' music: a clip name and its style for each world.
struct NamedMusic {
    std::string_view name;
    MusicStyle style;
};
const std::array<NamedMusic, 5>& worldMusic();

// The gear whine's fundamental: 50 samples a cycle, a whole number of them in the loop.
inline constexpr float kWhineFundamental = kClipSampleRate / 50.0f;  // 882 Hz

std::vector<float> synthesizeWhineLoop();     // a gearbox's thin whine, pitched up with the revs
std::vector<float> synthesizeCrash();         // a thump, breaking glass and a metal clank
std::vector<float> synthesizeFanfare();       // a short brass call rising to a held chord
std::vector<float> synthesizeBuyChime();      // a till's ring: the purchase went through
std::vector<float> synthesizeRefusalBuzz();   // two low, dull notes falling: not possible
std::vector<float> synthesizeUnlockJingle();  // a quick rising arpeggio that sparkles

}  // namespace greenlight
