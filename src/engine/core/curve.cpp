#include "engine/core/curve.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight {

ResponseCurve::ResponseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

ResponseCurve ResponseCurve::constant(float value) { return ResponseCurve({Key{0, value, 0, 0}}); }

ResponseCurve ResponseCurve::linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return ResponseCurve({Key{t0, v0, slope, slope}, Key{t1, v1, slope, slope}});
}

float ResponseCurve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false with every key and would fall through to a segment past the end.
    if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;

    // The first key after t; the segment is [next - 1, next].
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    float s = (t - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Tangents are slopes per unit of curve time, so they scale with the key interval.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace greenlight
