#pragma once

#include <vector>

namespace greenlight {

// An editor-authored response curve: keys with tangents, cubic Hermite between keys,
// clamped to the first and last key's value outside them.
class ResponseCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key
        float outTangent = 0;  // slope leaving the key
    };

    ResponseCurve() = default;
    explicit ResponseCurve(std::vector<Key> keys);  // sorted by time on construction
    static ResponseCurve constant(float value);
    static ResponseCurve linear(float t0, float v0, float t1, float v1);

    float evaluate(float t) const;  // 0 for a curve with no keys; the first key's value at NaN
    float operator()(float t) const { return evaluate(t); }
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;
};

}  // namespace greenlight
