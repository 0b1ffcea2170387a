#pragma once

// A route as a line through its points, measured along its length: where a position
// is along it, the point and heading at a distance, how sharply it turns and what
// speed it allows. Pure geometry, so the autopilot's reading of a route can be tested
// without a scene.

#include <vector>

#include "autopilot/autopilot_route.hpp"

namespace greenlight {

class RoutePath {
public:
    explicit RoutePath(std::vector<RoutePoint> points);

    bool empty() const { return points_.size() < 2; }
    float length() const { return distances_.empty() ? 0 : distances_.back(); }

    // Distance along the route of the point nearest `position` (measured flat, x and z)
    // among the stretch from `from` to `to`, so a route that passes near itself is not
    // mistaken for its other part.
    float locate(Vec3 position, float from, float to) const;

    Vec3 pointAt(float distance) const;
    float speedAt(float distance) const;     // the speed of the point the stretch starts at
    float minSpeedAt(float distance) const;  // and its least speed
    // Unit direction of travel at `distance`, flat.
    Vec3 directionAt(float distance) const;
    // How sharply the route turns around `distance`, 1/units: the change of heading
    // over the `span` units either side, divided by their length.
    float curvatureAt(float distance, float span = 6) const;

private:
    std::size_t segmentAt(float distance) const;
    Vec3 segmentDirection(std::size_t i) const;

    std::vector<RoutePoint> points_;
    std::vector<float> distances_;  // flat distance of each point from the first
    std::vector<float> headings_;   // of each segment's direction, read for every bend ahead
};

// Speeds the autopilot keeps to, from a few measured facts about the arcade car.
struct SpeedLimits {
    float sideAcceleration = 7;  // units/s² a bend may ask for
    float braking = 5;           // units/s² it counts on slowing by
    float lookAhead = 120;       // units of route it reads for bends and slow stretches
};

// The fastest speed at `distance` from which the car can still slow down to every
// bend's and every stretch's own speed ahead in time.
float safeSpeed(const RoutePath& route, float distance, const SpeedLimits& limits = {});

}  // namespace greenlight
