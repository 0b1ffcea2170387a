#pragma once

// Measurements on rendered or synthesized sound, for the audio tests.

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace greenlight::testing {

inline float rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

inline float peak(std::span<const float> s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

// One channel of interleaved stereo.
inline std::vector<float> channel(std::span<const float> stereo, int which) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

// The repetition rate of a periodic sound, in Hz, from its autocorrelation: the first
// lag whose correlation comes close to the best one (so that a period's multiples, which
// correlate as well, are not taken), refined between samples by a parabola.
inline double fundamentalHz(std::span<const float> s, double sampleRate, double lowestHz = 40,
                            double highestHz = 2000) {
    int minLag = static_cast<int>(sampleRate / highestHz);
    int maxLag = static_cast<int>(sampleRate / lowestHz);
    int n = static_cast<int>(s.size()) - maxLag - 1;  // lags run up to maxLag + 1
    if (n <= 0) return 0;
    std::vector<double> r(static_cast<std::size_t>(maxLag + 2), 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (int i = 0; i < n; ++i) {
            double a = s[static_cast<std::size_t>(i)], b = s[static_cast<std::size_t>(i + lag)];
            xy += a * b;
            xx += a * a;
            yy += b * b;
        }
        r[static_cast<std::size_t>(lag)] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    }
    auto at = [&](int lag) { return r[static_cast<std::size_t>(lag)]; };
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, at(lag));
    for (int lag = minLag; lag <= maxLag; ++lag) {
        if (at(lag) < 0.9 * best || at(lag) < at(lag - 1) || at(lag) < at(lag + 1)) continue;
        double a = at(lag - 1), b = at(lag), c = at(lag + 1);
        double denom = a - 2 * b + c;
        double shift = denom != 0 ? 0.5 * (a - c) / denom : 0;
        return sampleRate / (lag + shift);
    }
    return 0;
}

// How rough the join of a loop is against the roughest stretch inside it: the energy
// of third differences (which a step or a kink makes stand out, while smooth sound
// hardly has any) in a window of `window` samples round the join, played round, over
// the most such energy in any window inside. At most 1 for a seamless loop; a click
// at the join makes it many times that.
inline double seamRoughness(std::span<const float> loop, int window = 64) {
    auto n = static_cast<long>(loop.size());
    auto at = [&](long i) { return double(loop[static_cast<std::size_t>(((i % n) + n) % n)]); };
    auto energy = [&](long centre) {
        double e = 0;
        for (long i = centre - window / 2; i < centre + window / 2; ++i) {
            double d = at(i + 2) - 3 * at(i + 1) + 3 * at(i) - at(i - 1);
            e += d * d;
        }
        return e;
    };
    double roughest = 0;
    for (long c = window; c + window < n; c += window / 2) roughest = std::max(roughest, energy(c));
    return roughest > 0 ? energy(0) / roughest : 0;
}

}  // namespace greenlight::testing
