#include "engine/audio/clip_synthesis.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace greenlight {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = kClipSampleRate;

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Reproducible white noise in [-1, 1]: the clips sound the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }
    std::vector<float> block(int count) {
        std::vector<float> out(static_cast<std::size_t>(count));
        for (float& s : out) s = next();
        return out;
    }

private:
    std::uint32_t state_;
};

// A second-order filter (coefficients after R. Bristow-Johnson's cookbook).
class Biquad {
public:
    static Biquad lowPass(double hz, double q) { return make(hz, q, Kind::LowPass); }
    static Biquad highPass(double hz, double q) { return make(hz, q, Kind::HighPass); }
    static Biquad bandPass(double hz, double q) { return make(hz, q, Kind::BandPass); }

    // Filters a loop as if it had been playing forever: the first pass only settles the
    // filter's state on the loop's own tail, the second is kept. The recursion forgets
    // its start long before a loop's length, so the result is periodic too.
    void filterLoop(std::vector<float>& loop) {
        std::vector<float> input = loop;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < input.size(); ++i) loop[i] = static_cast<float>(step(input[i]));
    }

private:
    enum class Kind { LowPass, HighPass, BandPass };
    static Biquad make(double hz, double q, Kind kind) {
        double w = kTwoPi * hz / kRate;
        double alpha = std::sin(w) / (2 * q);
        double c = std::cos(w);
        Biquad f;
        switch (kind) {
            case Kind::LowPass:
                f.b_ = {(1 - c) / 2, 1 - c, (1 - c) / 2};
                break;
            case Kind::HighPass:
                f.b_ = {(1 + c) / 2, -(1 + c), (1 + c) / 2};
                break;
            case Kind::BandPass:
                f.b_ = {alpha, 0, -alpha};
                break;  // 0 dB at the centre
        }
        double a0 = 1 + alpha;
        for (double& b : f.b_) b /= a0;
        f.a1_ = -2 * c / a0;
        f.a2_ = (1 - alpha) / a0;
        return f;
    }
    double step(double x) {
        double y = b_[0] * x + b_[1] * x1_ + b_[2] * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

    std::array<double, 3> b_{};
    double a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One cycle of a tone given by the amplitudes of its harmonics (index 0 the
// fundamental), read back at any frequency with linear interpolation.
class Wavetable {
public:
    explicit Wavetable(std::initializer_list<float> harmonics) {
        for (int i = 0; i < kSize; ++i) {
            double phase = kTwoPi * i / kSize;
            double v = 0;
            int k = 1;
            for (float a : harmonics) v += a * std::sin(k++ * phase);
            table_[static_cast<std::size_t>(i)] = static_cast<float>(v);
        }
    }
    float at(double cycles) const {  // cycles since the note began
        // Notes only move forward, where truncation is the floor without a library call.
        const double whole =
            cycles >= 0 ? static_cast<double>(static_cast<long long>(cycles)) : std::floor(cycles);
        double pos = (cycles - whole) * kSize;
        int i = static_cast<int>(pos);
        float frac = static_cast<float>(pos - i);
        float a = table_[static_cast<std::size_t>(i % kSize)];
        float b = table_[static_cast<std::size_t>((i + 1) % kSize)];
        return a + (b - a) * frac;
    }

private:
    static constexpr int kSize = 2048;
    std::array<float, kSize> table_{};
};

// How a note swells and fades, in seconds. It rises linearly over `attack`, then decays
// exponentially with time constant `decay` (0 holds the level), and fades linearly to
// nothing over `release` once `hold` seconds have passed since its start.
struct NoteShape {
    const Wavetable* tone;
    float attack;
    float decay;
    float hold;
    float release;
    float gain;
};

// Adds a note to `out`. A note that runs past the end continues at the start, so a
// loop's last notes ring on into its first bar as they would when it repeats.
void addNote(std::vector<float>& out, double startSeconds, double hz, const NoteShape& shape) {
    int start = samplesFor(startSeconds);
    int length = samplesFor(shape.hold + shape.release);
    auto size = static_cast<int>(out.size());
    // The decay, e^(−(t − attack) / decay), kept by one multiplication a sample: the
    // music alone has a few hundred thousand samples to make at start-up.
    const double decayPerSample = shape.decay > 0 ? std::exp(-1.0 / (kRate * shape.decay)) : 1.0;
    double decayed = 1.0;
    int slot = start % size;  // where sample i lands, wrapping round the loop
    for (int i = 0; i < length; ++i, slot = slot + 1 == size ? 0 : slot + 1) {
        double t = i / kRate;
        double level = 1.0;
        if (t < shape.attack) {
            level = t / shape.attack;
        } else {
            level = decayed;
            decayed *= decayPerSample;
        }
        if (t > shape.hold) level *= std::max(0.0, 1.0 - (t - shape.hold) / shape.release);
        out[static_cast<std::size_t>(slot)] +=
            shape.gain * static_cast<float>(level) * shape.tone->at(hz * t);
    }
}

void normalizePeak(std::vector<float>& samples, float peak) {
    float max = 0;
    for (float s : samples) max = std::max(max, std::fabs(s));
    if (max <= 0) return;
    for (float& s : samples) s *= peak / max;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Fades the first and last few milliseconds, so that a one-shot starts and ends at rest.
void fadeEnds(std::vector<float>& samples, double seconds = 0.004) {
    const int fade = std::min(samplesFor(seconds), static_cast<int>(samples.size()) / 2);
    for (int i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[static_cast<std::size_t>(i)] *= g;
        samples[samples.size() - 1 - static_cast<std::size_t>(i)] *= g;
    }
}

}  // namespace

namespace {

// The make of an engine loop: one cycle of buzz and exhaust bark, repeated with the
// loudness of each firing stroke, a little intake or air noise over it.
struct EngineVoice {
    int period = 400;             // samples a cycle: the fundamental
    int cycles = 110;             // cycles in the loop (about a second)
    int harmonics = 40;           // kept low enough that twice the pitch still stays clean
    double saw = 0.6;             // share of the band-limited sawtooth (the buzz)
    double pulse = 0.5;           // share of the pulse (the bark of the exhaust)
    double pulseShare = 1.0 / 8;  // the pulse's width, of a cycle
    double rolloff = 12;          // harmonic number round which the muffler takes the top off
    // Loudness of consecutive strokes, repeating: an uneven pattern is a twin's lope or
    // an eight's burble.
    std::vector<float> firing{1.0f};
    float wobble = 0.12f;  // cycle-to-cycle loudness, as strokes are never quite alike
    std::uint32_t seed = 0x5eed0e1u;
    float hiss = 0.12f;   // noise level
    double hissHz = 900;  // low-pass of the noise
    int chopCycles = 0;   // a swell of loudness every so many cycles (rotor blades); 0 none
    float chopDepth = 0;
};

std::vector<float> engineLoop(const EngineVoice& voice) {
    const int period = voice.period;
    std::vector<float> cycle(static_cast<std::size_t>(period));
    for (int n = 0; n < period; ++n) {
        double phase = kTwoPi * n / period;
        double saw = 0, pulse = 0;
        for (int k = 1; k <= voice.harmonics; ++k) {
            double rolloff = 1.0 / (1.0 + k / voice.rolloff);
            saw += rolloff * std::sin(k * phase) / k;
            pulse += rolloff * std::sin(kTwoPi * k * voice.pulseShare) / k * std::cos(k * phase);
        }
        cycle[static_cast<std::size_t>(n)] = static_cast<float>(voice.saw * saw + voice.pulse * pulse);
    }

    // The gain glides from each cycle's value to the next, the last one back to the first.
    Noise noise(voice.seed);
    std::vector<float> cycleGain(static_cast<std::size_t>(voice.cycles));
    for (std::size_t c = 0; c < cycleGain.size(); ++c) {
        cycleGain[c] = (1.0f + voice.wobble * noise.next()) * voice.firing[c % voice.firing.size()];
        if (voice.chopCycles > 0)
            cycleGain[c] *=
                1.0f + voice.chopDepth *
                           static_cast<float>(std::sin(kTwoPi * static_cast<double>(c) / voice.chopCycles));
    }

    std::vector<float> out(static_cast<std::size_t>(period * voice.cycles));
    for (int c = 0; c < voice.cycles; ++c) {
        float from = cycleGain[static_cast<std::size_t>(c)];
        float to = cycleGain[static_cast<std::size_t>((c + 1) % voice.cycles)];
        for (int n = 0; n < period; ++n) {
            float gain = from + (to - from) * n / period;
            out[static_cast<std::size_t>(c * period + n)] = gain * cycle[static_cast<std::size_t>(n)];
        }
    }

    std::vector<float> hiss = noise.block(static_cast<int>(out.size()));
    Biquad::lowPass(voice.hissHz, 0.7).filterLoop(hiss);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += voice.hiss * hiss[i];

    normalizePeak(out, 0.8f);
    return out;
}

}  // namespace

std::vector<float> synthesizeEngineLoop() { return engineLoop(EngineVoice{}); }

std::vector<float> synthesizeTwinLoop() {
    return engineLoop({.period = 300,
                       .cycles = 148,
                       .harmonics = 30,
                       .pulse = 0.8,
                       .pulseShare = 1.0 / 10,
                       .rolloff = 18,
                       .firing = {1.0f, 0.55f},
                       .seed = 0xb1cecu,
                       .hiss = 0.16f,
                       .hissHz = 1600});
}

std::vector<float> synthesizeElectricLoop() {
    return engineLoop({.period = 100,
                       .cycles = 441,
                       .harmonics = 5,
                       .saw = 1.0,
                       .pulse = 0.0,
                       .rolloff = 1.5,
                       .wobble = 0.02f,
                       .seed = 0xe1ec7u,
                       .hiss = 0.05f,
                       .hissHz = 3000});
}

std::vector<float> synthesizeDieselLoop() {
    return engineLoop({.period = 800,
                       .cycles = 66,
                       .harmonics = 60,
                       .saw = 0.4,
                       .pulse = 0.9,
                       .pulseShare = 1.0 / 6,
                       .rolloff = 7,
                       .firing = {1.0f, 0.78f, 0.93f, 0.72f, 0.97f, 0.8f},
                       .wobble = 0.18f,
                       .seed = 0xd1e5e1u,
                       .hiss = 0.3f,
                       .hissHz = 380});
}

std::vector<float> synthesizeV8Loop() {
    return engineLoop({.period = 500,
                       .cycles = 88,
                       .harmonics = 45,
                       .saw = 0.7,
                       .pulse = 0.65,
                       .pulseShare = 1.0 / 7,
                       .rolloff = 10,
                       .firing = {1.0f, 0.66f, 0.9f, 0.6f, 1.0f, 0.72f, 0.84f, 0.63f},
                       .seed = 0x8b011eu,
                       .hiss = 0.1f,
                       .hissHz = 700});
}

std::vector<float> synthesizeTurbineLoop() {
    // 20 chops of 27 cycles: a rotor's 20 Hz beat
    return engineLoop({.period = 80,
                       .cycles = 540,
                       .harmonics = 8,
                       .saw = 0.9,
                       .pulse = 0.1,
                       .rolloff = 2,
                       .wobble = 0.03f,
                       .seed = 0x7a1b0u,
                       .hiss = 0.9f,
                       .hissHz = 2400,
                       .chopCycles = 27,
                       .chopDepth = 0.35f});
}

std::vector<float> synthesizeOutboardLoop() {
    constexpr int kPeriod = 300;    // samples a cycle: kOutboardFundamental
    constexpr int kCycles = 147;    // one second
    constexpr int kHarmonics = 30;  // up to 4.4 kHz, as the car's engine

    // A narrow pulse rich in odd and even harmonics, with the second harmonic pulled
    // down so the tone sounds hollow, like a small two-stroke through a wet exhaust.
    std::array<float, kPeriod> cycle{};
    for (int n = 0; n < kPeriod; ++n) {
        double phase = kTwoPi * n / kPeriod;
        double v = 0;
        for (int k = 1; k <= kHarmonics; ++k) {
            double rolloff = 1.0 / (1.0 + k / 9.0);
            double shape = std::sin(kTwoPi * k * 0.18) / k;  // an 18 % pulse
            if (k == 2) shape *= 0.3;
            v += rolloff * shape * std::cos(k * phase);
        }
        cycle[static_cast<std::size_t>(n)] = static_cast<float>(v);
    }

    // Every other firing stroke is weaker: the rattle of a twin at low revs.
    Noise noise(0x0b0a7u);
    std::array<float, kCycles> cycleGain{};
    for (int c = 0; c < kCycles; ++c)
        cycleGain[static_cast<std::size_t>(c)] = (c % 2 ? 0.8f : 1.0f) + 0.1f * noise.next();

    std::vector<float> out(static_cast<std::size_t>(kPeriod * kCycles));
    for (int c = 0; c < kCycles; ++c) {
        float from = cycleGain[static_cast<std::size_t>(c)];
        float to = cycleGain[static_cast<std::size_t>((c + 1) % kCycles)];
        for (int n = 0; n < kPeriod; ++n) {
            float gain = from + (to - from) * n / kPeriod;
            out[static_cast<std::size_t>(c * kPeriod + n)] = gain * cycle[static_cast<std::size_t>(n)];
        }
    }

    // Water burbling round the exhaust: low noise that swells a few times a second.
    std::vector<float> burble = noise.block(static_cast<int>(out.size()));
    Biquad::bandPass(320, 1.5).filterLoop(burble);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = static_cast<double>(i) / out.size();
        double swell = 0.6 + 0.4 * std::sin(kTwoPi * 7 * u) * std::sin(kTwoPi * 3 * u);
        out[i] += static_cast<float>(0.5 * swell) * burble[i];
    }
    normalizePeak(out, 0.8f);
    return out;
}

std::vector<float> synthesizeSprayLoop() {
    const int length = samplesFor(1.5);
    Noise noise(0x5b7a1u);
    std::vector<float> hiss = noise.block(length);
    Biquad::highPass(1500, 0.7).filterLoop(hiss);
    Biquad::lowPass(6000, 0.7).filterLoop(hiss);
    std::vector<float> wash = noise.block(length);
    Biquad::bandPass(500, 0.8).filterLoop(wash);
    std::vector<float> out(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        double u = static_cast<double>(i) / length;
        // Waves slap the hull in a loose rhythm; whole numbers of them fit the loop.
        double slap = 1.0 + 0.35 * std::sin(kTwoPi * 5 * u) + 0.2 * std::sin(kTwoPi * 11 * u + 1.0);
        auto idx = static_cast<std::size_t>(i);
        out[idx] = static_cast<float>(slap * (hiss[idx] + 0.8 * wash[idx]));
    }
    normalizePeak(out, 0.6f);
    return out;
}

std::vector<float> synthesizeSplash() {
    const int length = samplesFor(1.1);
    Noise noise(0x59a54u);
    std::vector<float> out(static_cast<std::size_t>(length));

    // The impact: a dull thump that drops in pitch as the hole in the water closes.
    for (int i = 0; i < length; ++i) {
        double t = i / kRate;
        // The integral of a frequency falling from 125 Hz to 55 Hz.
        double phase = kTwoPi * (55 * t + 70 * 0.05 * (1 - std::exp(-t / 0.05)));
        out[static_cast<std::size_t>(i)] = static_cast<float>(0.9 * std::sin(phase) * std::exp(-t / 0.08));
    }

    // The rush of thrown water: noise whose brightness falls as the spray comes down,
    // filtered in short blocks from bright to dull.
    const int block = samplesFor(0.02);
    for (int start = 0; start < length; start += block) {
        double t = start / kRate;
        std::vector<float> burst = noise.block(std::min(block * 3, length - start));
        Biquad filter = Biquad::bandPass(700 + 2600 * std::exp(-t / 0.25), 0.9);
        std::vector<float> shaped = burst;
        filter.filterLoop(shaped);
        // Each block is faded in and out over its three-block span, so they overlap
        // smoothly instead of clicking at their edges.
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            double local = static_cast<double>(i) / shaped.size();
            double window = std::sin(kTwoPi / 2 * local);
            double at = (start + static_cast<int>(i)) / kRate;
            double level = (at < 0.01 ? at / 0.01 : 1.0) * std::exp(-at / 0.3);
            out[static_cast<std::size_t>(start) + i] += static_cast<float>(0.5 * window * level * shaped[i]);
        }
    }

    // Droplets falling back: short rising blips scattered through the tail.
    for (int d = 0; d < 14; ++d) {
        double at = 0.15 + 0.8 * (0.5 + 0.5 * noise.next()) * (0.3 + 0.7 * d / 14.0);
        double hz = 900 + 900 * (0.5 + 0.5 * noise.next());
        int first = samplesFor(at);
        int span = samplesFor(0.03);
        for (int i = 0; i < span && first + i < length; ++i) {
            double t = i / kRate;
            double chirp = std::sin(kTwoPi * hz * t * (1 + 6 * t));
            out[static_cast<std::size_t>(first + i)] +=
                static_cast<float>(0.12 * chirp * std::sin(kTwoPi / 2 * i / span) * std::exp(-at / 0.6));
        }
    }

    // The clip starts and ends at rest.
    const int fade = samplesFor(0.05);
    for (int i = 0; i < fade; ++i)
        out[static_cast<std::size_t>(length - 1 - i)] *= static_cast<float>(i) / fade;
    out.front() = 0;
    normalizePeak(out, 0.85f);
    return out;
}

std::vector<float> synthesizeSkidLoop() {
    const int length = samplesFor(1.5);
    Noise noise(0x5c1d5u);

    // The broad scrub of rubber on tarmac and a narrower squeal above it.
    std::vector<float> scrub = noise.block(length);
    Biquad::bandPass(1100, 1.2).filterLoop(scrub);
    std::vector<float> squeal = noise.block(length);
    Biquad::bandPass(2400, 6.0).filterLoop(squeal);

    // The tyre's grip comes and goes; whole numbers of flutters fit in the loop.
    std::vector<float> out(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        double u = static_cast<double>(i) / length;
        double flutter = 1.0 + 0.3 * std::sin(kTwoPi * 18 * u) + 0.15 * std::sin(kTwoPi * 41 * u);
        auto idx = static_cast<std::size_t>(i);
        out[idx] = static_cast<float>(flutter * (scrub[idx] + 1.4 * squeal[idx]));
    }
    // Nothing of a skid is hiss above a few kilohertz.
    Biquad::lowPass(3500, 0.7).filterLoop(out);
    Biquad::lowPass(3500, 0.7).filterLoop(out);
    normalizePeak(out, 0.7f);
    return out;
}

std::vector<float> synthesizeCoinChime() {
    static const Wavetable kBell{1.0f, 0.35f, 0.25f, 0.1f, 0.05f};
    std::vector<float> out(static_cast<std::size_t>(samplesFor(0.62)));
    // A short B5, cut off by a ringing E6 a fourth above it.
    addNote(out, 0.0, midiHz(83), {&kBell, 0.002f, 0.2f, 0.07f, 0.01f, 0.8f});
    addNote(out, 0.07, midiHz(88), {&kBell, 0.002f, 0.15f, 0.45f, 0.08f, 1.0f});
    normalizePeak(out, 0.8f);
    return out;
}

std::vector<float> synthesizeButtonClick() {
    const int length = samplesFor(0.03);
    const int fade = samplesFor(0.005);
    Noise noise(0xc11cu);
    std::vector<float> out(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        double t = i / kRate;
        double attack = std::min(1.0, t / 0.0005);
        double tail = std::min(1.0, static_cast<double>(length - 1 - i) / fade);
        double tick = std::sin(kTwoPi * 2200 * t) * std::exp(-t / 0.004);
        double snap = noise.next() * std::exp(-t / 0.0015);
        out[static_cast<std::size_t>(i)] = static_cast<float>(attack * tail * (tick + 0.5 * snap));
    }
    normalizePeak(out, 0.7f);
    return out;
}

std::vector<float> synthesizeMusicLoop() { return synthesizeMusicLoop(MusicStyle{}); }

namespace {

// A kick (a falling sine thump) on each beat and a hi-hat (a tick of high noise) on the
// offbeats, for the styles that want a groove.
void addDrums(std::vector<float>& out, double bar, int bars, float level) {
    Noise noise(0xd2u);
    std::vector<float> hat = noise.block(samplesFor(0.05));
    Biquad::highPass(7000, 0.7).filterLoop(hat);
    const int kick = samplesFor(0.25);
    const double beat = bar / 4;
    for (int b = 0; b < bars * 4; ++b) {
        const int start = samplesFor(b * beat);
        double phase = 0;
        for (int i = 0; i < kick && start + i < static_cast<int>(out.size()); ++i) {
            const double t = i / kRate;
            phase += kTwoPi * (45 + 90 * std::exp(-t / 0.03)) / kRate;
            out[static_cast<std::size_t>(start + i)] +=
                static_cast<float>(level * std::sin(phase) * std::exp(-t / 0.08));
        }
        const int off = samplesFor((b + 0.5) * beat);
        for (std::size_t i = 0; i < hat.size() && off + static_cast<int>(i) < static_cast<int>(out.size());
             ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[static_cast<std::size_t>(off) + i] +=
                static_cast<float>(0.5 * level * hat[i] * std::exp(-t / 0.012));
        }
    }
}

}  // namespace

std::vector<float> synthesizeMusicLoop(const MusicStyle& style) {
    static const Wavetable kPad{1.0f, 0.5f, 0.25f, 0.12f, 0.06f};
    static const Wavetable kPluck{1.0f, 0.3f, 0.12f, 0.05f};
    static const Wavetable kBass{1.0f, 0.6f, 0.3f, 0.15f};

    const double bar = style.barSeconds;
    const double eighth = bar / 8;
    const auto bars = static_cast<int>(style.chords.size());
    std::vector<float> out(static_cast<std::size_t>(samplesFor(bar * bars)));
    const NoteShape pad{&kPad, 0.3f, 0.0f, static_cast<float>(bar), 0.6f, style.pad};
    const NoteShape longBass{&kBass, 0.01f, 0.6f, static_cast<float>(bar) - 0.1f, 0.1f, style.bass};
    const NoteShape shortBass{&kBass, 0.005f, 0.15f, static_cast<float>(eighth) * 0.8f, 0.03f, style.bass};
    const NoteShape pluck{&kPluck, 0.005f, 0.25f, 0.6f, 0.2f, style.pluck};
    for (int b = 0; b < bars; ++b) {
        const MusicChord& chord = style.chords[static_cast<std::size_t>(b)];
        const double start = b * bar;
        for (int note : chord.notes) addNote(out, start, midiHz(note), pad);
        if (style.pulsingBass) {
            for (int step = 0; step < 8; ++step)
                addNote(out, start + step * eighth, midiHz(chord.bass), shortBass);
        } else {
            addNote(out, start, midiHz(chord.bass), longBass);
        }
        for (std::size_t step = 0; step < style.arpeggio.size(); ++step) {
            const int pick = style.arpeggio[step];
            if (pick < 0) continue;
            const int note = chord.notes[static_cast<std::size_t>(pick % 3)] + style.arpeggioShift;
            addNote(out, start + static_cast<double>(step) * eighth, midiHz(note), pluck);
        }
    }
    if (style.drums > 0) addDrums(out, bar, bars, style.drums);
    normalizePeak(out, 0.6f);
    return out;
}

const std::array<NamedMusic, 5>& worldMusic() {
    static const std::array<NamedMusic, 5> kMusic = [] {
        // Streets: the menu's progression, quicker, with a groove.
        MusicStyle city;
        city.barSeconds = 1.8;
        city.drums = 0.35f;
        city.arpeggio = {0, 2, 1, 2, 0, 2, 1, -1};
        // Fields: G major at an easy pace, a rolling arpeggio and no drums.
        MusicStyle country;
        country.barSeconds = 2.4;
        country.chords = {{{43, {59, 62, 67}}, {48, {60, 64, 67}}, {43, {59, 62, 67}}, {50, {62, 66, 69}}}};
        country.arpeggio = {0, 1, 2, 0, 1, 2, 1, 0};
        country.pad = 0.14f;
        // The sea front: F major, broad pads over a light swing of plucks.
        MusicStyle harbour;
        harbour.barSeconds = 2.2;
        harbour.chords = {{{41, {60, 65, 69}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}, {48, {60, 64, 67}}}};
        harbour.arpeggio = {0, -1, 1, 2, -1, 1, 0, -1};
        harbour.pad = 0.24f;
        harbour.drums = 0.15f;
        // Peaks: D minor, driving eighths in the bass and a strong beat.
        MusicStyle mountain;
        mountain.barSeconds = 1.85;
        mountain.chords = {{{38, {62, 65, 69}}, {46, {62, 65, 70}}, {41, {60, 65, 69}}, {48, {60, 64, 67}}}};
        mountain.pulsingBass = true;
        mountain.drums = 0.45f;
        mountain.arpeggio = {0, 1, 2, 1, 2, 1, 0, 1};
        // Night: A minor, a slow pulse of bass and a high, sparse arpeggio.
        MusicStyle night;
        night.barSeconds = 2.4;
        night.chords = {{{45, {60, 64, 69}}, {41, {60, 65, 69}}, {48, {60, 64, 67}}, {43, {59, 62, 67}}}};
        night.pulsingBass = true;
        night.arpeggioShift = 24;
        night.arpeggio = {0, -1, 2, -1, 1, -1, 2, 0};
        night.drums = 0.3f;
        night.pluck = 0.16f;
        return std::array<NamedMusic, 5>{{{"musicCity", city},
                                          {"musicCountry", country},
                                          {"musicHarbour", harbour},
                                          {"musicMountain", mountain},
                                          {"musicNight", night}}};
    }();
    return kMusic;
}

std::vector<float> synthesizeWhineLoop() {
    constexpr int kPeriod = 50;
    constexpr int kCycles = 882;  // one second
    // A straight-cut gear: a strong fundamental, a little of the second and third
    // harmonic, and a slow wobble of loudness that repeats a whole number of times.
    std::vector<float> out(static_cast<std::size_t>(kPeriod * kCycles));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double phase = kTwoPi * static_cast<double>(i % kPeriod) / kPeriod;
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        const double wobble = 1.0 + 0.15 * std::sin(kTwoPi * 6 * u);
        out[i] = static_cast<float>(
            wobble * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase)));
    }
    normalizePeak(out, 0.6f);
    return out;
}

std::vector<float> synthesizeCrash() {
    const int length = samplesFor(1.3);
    std::vector<float> out(static_cast<std::size_t>(length));
    Noise noise(0xc4a54u);
    // The thump: a low sine falling from 90 to 40 Hz, gone in a quarter second.
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        const double t = i / kRate;
        phase += kTwoPi * (40 + 50 * std::exp(-t / 0.08)) / kRate;
        out[static_cast<std::size_t>(i)] += static_cast<float>(std::sin(phase) * std::exp(-t / 0.09));
    }
    // The crunch: broad noise that dies away, then bright shards of glass.
    std::vector<float> crunch = noise.block(length);
    Biquad crunchFilter = Biquad::lowPass(2500, 0.8);
    std::vector<float> shards = noise.block(length);
    Biquad shardFilter = Biquad::highPass(4000, 0.9);
    for (int i = 0; i < length; ++i) {
        const double t = i / kRate;
        const auto k = static_cast<std::size_t>(i);
        crunch[k] *= static_cast<float>(std::exp(-t / 0.18));
        // Shards tinkle on for a while: the noise comes and goes in short bursts.
        const double bursts = 0.5 + 0.5 * std::sin(kTwoPi * 23 * t) * std::sin(kTwoPi * 7 * t);
        shards[k] *= static_cast<float>(0.35 * bursts * std::exp(-t / 0.35));
    }
    crunchFilter.filterLoop(crunch);
    shardFilter.filterLoop(shards);
    // The clank: inharmonic partials of a struck panel.
    static const Wavetable kPanel{1.0f, 0.0f, 0.6f, 0.0f, 0.35f};
    addNote(out, 0.02, 173.0, {&kPanel, 0.001f, 0.25f, 0.9f, 0.3f, 0.35f});
    addNote(out, 0.02, 247.0, {&kPanel, 0.001f, 0.2f, 0.9f, 0.3f, 0.25f});
    for (std::size_t k = 0; k < out.size(); ++k) out[k] += 0.9f * crunch[k] + shards[k];
    fadeEnds(out);
    normalizePeak(out, 0.85f);
    return out;
}

std::vector<float> synthesizeFanfare() {
    // A brass-like tone: a bright, full series of harmonics.
    static const Wavetable kBrass{1.0f, 0.7f, 0.55f, 0.4f, 0.3f, 0.2f, 0.14f, 0.1f};
    std::vector<float> out(static_cast<std::size_t>(samplesFor(1.7)));
    // G4 C5 E5, then a held C major chord with G5 on top.
    const NoteShape call{&kBrass, 0.02f, 0.0f, 0.11f, 0.04f, 0.5f};
    const NoteShape held{&kBrass, 0.03f, 0.0f, 0.9f, 0.35f, 0.35f};
    addNote(out, 0.00, midiHz(67), call);
    addNote(out, 0.15, midiHz(72), call);
    addNote(out, 0.30, midiHz(76), call);
    for (int note : {60, 64, 67, 72, 79}) addNote(out, 0.45, midiHz(note), held);
    fadeEnds(out);
    normalizePeak(out, 0.75f);
    return out;
}

std::vector<float> synthesizeBuyChime() {
    static const Wavetable kBell{1.0f, 0.3f, 0.2f, 0.08f};
    std::vector<float> out(static_cast<std::size_t>(samplesFor(0.7)));
    // The drawer's clack, then a high double ring.
    Noise noise(0xb0e1u);
    for (int i = 0; i < samplesFor(0.03); ++i) {
        const double t = i / kRate;
        out[static_cast<std::size_t>(i)] += static_cast<float>(0.6 * noise.next() * std::exp(-t / 0.006));
    }
    addNote(out, 0.03, midiHz(96), {&kBell, 0.002f, 0.12f, 0.2f, 0.05f, 0.7f});
    addNote(out, 0.11, midiHz(100), {&kBell, 0.002f, 0.2f, 0.45f, 0.1f, 0.9f});
    fadeEnds(out);
    normalizePeak(out, 0.75f);
    return out;
}

std::vector<float> synthesizeRefusalBuzz() {
    // A hollow, square-ish tone (odd harmonics), low and short, falling a third.
    static const Wavetable kHollow{1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};
    std::vector<float> out(static_cast<std::size_t>(samplesFor(0.42)));
    addNote(out, 0.00, midiHz(52), {&kHollow, 0.005f, 0.0f, 0.13f, 0.03f, 0.8f});
    addNote(out, 0.17, midiHz(48), {&kHollow, 0.005f, 0.0f, 0.18f, 0.05f, 0.8f});
    fadeEnds(out);
    normalizePeak(out, 0.7f);
    return out;
}

std::vector<float> synthesizeUnlockJingle() {
    static const Wavetable kBell{1.0f, 0.35f, 0.25f, 0.1f, 0.05f};
    std::vector<float> out(static_cast<std::size_t>(samplesFor(1.2)));
    // C6 E6 G6 C7, each ringing over the next, then a sparkle of the top note.
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        addNote(out, 0.08 * i, midiHz(notes[i]), {&kBell, 0.002f, 0.25f, 0.6f, 0.2f, 0.7f});
    addNote(out, 0.36, midiHz(103), {&kBell, 0.002f, 0.15f, 0.5f, 0.3f, 0.35f});
    fadeEnds(out);
    normalizePeak(out, 0.75f);
    return out;
}

}  // namespace greenlight
