#pragma once

// A path through world points, measured by distance along it from its first point.
// Plain geometry: lanes are built on it, tests use it without a scene.

#include <vector>

#include "engine/core/math.hpp"

namespace greenlight {

class Polyline {
public:
    Polyline() = default;
    explicit Polyline(std::vector<Vec3> points, bool closed = false);

    bool empty() const { return points_.size() < 2; }
    bool closed() const { return closed_; }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vec3>& points() const { return points_; }

    // The point `distance` along the path; clamped to the ends, or wrapped round a
    // closed path.
    Vec3 pointAt(float distance) const;
    // The unit direction of travel there.
    Vec3 directionAt(float distance) const;
    // A distance on a closed path brought into [0, length).
    float wrap(float distance) const;

private:
    // The segment that holds `distance` (already clamped or wrapped).
    std::size_t segmentAt(float distance) const;

    std::vector<Vec3> points_;    // a closed path repeats its first point at the end
    std::vector<float> lengths_;  // distance from the start to each point
    bool closed_ = false;
};

}  // namespace greenlight
