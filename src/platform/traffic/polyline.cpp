/*
 * Stores the running length at each point once, then answers queries by finding the segment that
 * holds a distance and interpolating within it.
 */
#include "platform/traffic/polyline.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight {

Polyline::Polyline(std::vector<Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    // A single point has no direction or length, so the path becomes empty and the queries return
    // their defaults.
    if (points_.size() < 2) {
        points_.clear();
        closed_ = false;
        return;
    }
    // The repeated point gives the closing edge a length: a square of side 10 has lengths 0, 10,
    // 20, 30, 40.
    if (closed_) points_.push_back(points_.front());
    lengths_.reserve(points_.size());
    float total = 0;
    lengths_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        total += distance(points_[i - 1], points_[i]);
        lengths_.push_back(total);
    }
}

float Polyline::wrap(float d) const {
    float len = length();
    if (len <= 0) return 0;
    // fmod keeps the sign: -5 on a length of 40 stays -5, then becomes 35.
    float r = std::fmod(d, len);
    return r < 0 ? r + len : r;
}

std::size_t Polyline::segmentAt(float d) const {
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    std::size_t i = it == lengths_.begin() ? 0 : static_cast<std::size_t>(it - lengths_.begin()) - 1;
    // At the very end the search gives the last point, which starts no segment.
    return std::min(i, points_.size() - 2);
}

Vec3 Polyline::pointAt(float d) const {
    if (empty()) return {};
    d = closed_ ? wrap(d) : std::clamp(d, 0.0f, length());
    std::size_t i = segmentAt(d);
    float span = lengths_[i + 1] - lengths_[i];
    float t = span > 0 ? (d - lengths_[i]) / span : 0.0f;
    return lerp(points_[i], points_[i + 1], t);
}

Vec3 Polyline::directionAt(float d) const {
    if (empty()) return Vec3::forward();
    d = closed_ ? wrap(d) : std::clamp(d, 0.0f, length());
    std::size_t i = segmentAt(d);
    Vec3 dir = (points_[i + 1] - points_[i]).normalized();
    return dir == Vec3::zero() ? Vec3::forward() : dir;
}

}  // namespace greenlight
