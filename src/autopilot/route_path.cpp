/*
 * Turns a list of route points into running flat distances and segment headings once, at
 * construction, then answers queries by clamping a distance and looking up its segment. Height
 * matters only to pointAt; lengths, headings and the nearest-point search ignore it. safeSpeed
 * steps ahead through those queries and works a present speed back from each sample.
 */
#include "autopilot/route_path.hpp"

#include <algorithm>
#include <cmath>

namespace greenlight {

namespace {

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

float headingOf(Vec3 direction) { return std::atan2(direction.x, direction.z); }

}  // namespace

// Leaves one distance per point and one heading per segment. Points (0, 0, 0), (3, 5, 4) and (3,
// 0, 10) give the distances 0, 5 and 11.
RoutePath::RoutePath(std::vector<RoutePoint> points) : points_(std::move(points)) {
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += flat(points_[i].position - points_[i - 1].position).length();
        distances_.push_back(total);
    }
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) headings_.push_back(headingOf(segmentDirection(i)));
}

// Needs at least two points, or `size() - 2` would wrap round. With distances 0, 5 and 11, a
// distance of 5 belongs to segment 1, which starts there, and 11 is cut back from 2 to 1.
std::size_t RoutePath::segmentAt(float distance) const {
    // The segment [i, i + 1] that holds `distance`; the last one past the end.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    std::size_t i = it == distances_.begin() ? 0 : static_cast<std::size_t>(it - distances_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

float RoutePath::locate(Vec3 position, float from, float to) const {
    if (empty()) return 0;
    from = std::clamp(from, 0.0f, length());
    to = std::clamp(to, from, length());
    float best = from, bestDistance = 1e30f;
    for (std::size_t i = segmentAt(from); i + 1 < points_.size() && distances_[i] <= to; ++i) {
        const Vec3 a = flat(points_[i].position), b = flat(points_[i + 1].position);
        const Vec3 ab = b - a;
        const float lengthSq = ab.sqrLength();
        // A segment of no flat length, from repeated points, stands for its start instead of
        // dividing by zero.
        float t = lengthSq > 0 ? dot(flat(position) - a, ab) / lengthSq : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        // Held inside the stretch before measuring, so a nearer spot outside it cannot win. On a
        // tie the earlier place stays.
        const float along = std::clamp(distances_[i] + t * (distances_[i + 1] - distances_[i]), from, to);
        const float off = (flat(pointAt(along)) - flat(position)).sqrLength();
        if (off < bestDistance) {
            bestDistance = off;
            best = along;
        }
    }
    return best;
}

Vec3 RoutePath::pointAt(float distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0].position;
    distance = std::clamp(distance, 0.0f, length());
    const std::size_t i = segmentAt(distance);
    const float span = distances_[i + 1] - distances_[i];
    const float t = span > 0 ? (distance - distances_[i]) / span : 0;
    return lerp(points_[i].position, points_[i + 1].position, std::clamp(t, 0.0f, 1.0f));
}

float RoutePath::speedAt(float distance) const {
    if (points_.empty()) return 0;
    if (points_.size() == 1) return points_[0].speed;
    return points_[segmentAt(std::clamp(distance, 0.0f, length()))].speed;
}

float RoutePath::minSpeedAt(float distance) const {
    if (points_.empty()) return 0;
    if (points_.size() == 1) return points_[0].minSpeed;
    return points_[segmentAt(std::clamp(distance, 0.0f, length()))].minSpeed;
}

Vec3 RoutePath::segmentDirection(std::size_t i) const {
    const Vec3 d = flat(points_[i + 1].position - points_[i].position);
    return d.sqrLength() > 0 ? d.normalized() : Vec3::forward();
}

Vec3 RoutePath::directionAt(float distance) const {
    if (empty()) return Vec3::forward();
    return segmentDirection(segmentAt(std::clamp(distance, 0.0f, length())));
}

float RoutePath::curvatureAt(float distance, float span) const {
    const float a = std::max(0.0f, distance - span), b = std::min(length(), distance + span);
    // Near the ends the span is cut short and the turn divided by what remains. This also returns
    // before the headings are read on a route of fewer than two points, whose length is 0.
    if (b - a < 1e-3f) return 0;
    const auto heading = [&](float at) { return headings_[segmentAt(std::clamp(at, 0.0f, length()))]; };
    // The remainder takes the short way round: headings 3.1 and −3.1 differ by about 0.08, not
    // 6.2.
    const float turn = std::remainder(heading(b) - heading(a), 2 * kPi);
    return std::fabs(turn) / (b - a);
}

// Past the route's end no sample is taken and 1e9 comes back, in effect no limit.
float safeSpeed(const RoutePath& route, float distance, const SpeedLimits& limits) {
    float safe = 1e9f;
    for (float ahead = 0; ahead <= limits.lookAhead && distance + ahead <= route.length(); ahead += 2) {
        const float at = distance + ahead;
        const float bend = route.curvatureAt(at);
        float wanted = route.speedAt(at);
        // Side acceleration is v² · bend, so a bend of 0.07 at 7 units/s² allows 10. Wanted 30
        // units ahead with braking 5, that permits √(100 + 300) = 20 here.
        if (bend > 1e-4f) wanted = std::min(wanted, std::sqrt(limits.sideAcceleration / bend));
        // v² = w² + 2·b·d: the speed from which braking reaches `wanted` in `ahead` units.
        safe = std::min(safe, std::sqrt(wanted * wanted + 2 * limits.braking * ahead));
    }
    return safe;
}

}  // namespace greenlight
