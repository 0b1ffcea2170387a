/*
 * Keeps the recent positions of a moving point in a fixed ring and turns them into ribbon
 * triangles. update() sets the clock, drops expired points from the old end, then moves or adds
 * the head; appendRibbon() changes nothing in the trail and ages points by the clock of the last
 * update(). While headLive_ is set, the newest point is provisional and follows the position.
 * startsSegment cuts the ring into separate strips.
 */
#include "engine/render/trail.hpp"

#include <algorithm>

#include "engine/render/color_math.hpp"

namespace greenlight {

// Two slots at least: a new segment pushes a start point and a head, and the index arithmetic
// divides by the ring size.
Trail::Trail(TrailSettings s, std::size_t capacity)
    : settings(std::move(s)), ring_(std::max<std::size_t>(capacity, 2)) {}

TrailPoint& Trail::at(std::size_t i) { return ring_[(first_ + i) % ring_.size()]; }

const TrailPoint& Trail::point(std::size_t i) const { return ring_[(first_ + i) % ring_.size()]; }

void Trail::push(const TrailPoint& p) {
    // When full, the oldest point gives up its slot. With 256 slots and first_ at 255, first_
    // wraps to 0 and the new point lands in slot 255, the one just freed.
    if (count_ == ring_.size()) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
    at(count_) = p;
    ++count_;
}

void Trail::clear() {
    first_ = 0;
    count_ = 0;
    headLive_ = false;
}

void Trail::update(Vec3 position, float time) {
    now_ = time;
    // The followed head is always "now", so it never expires while emitting.
    while (count_ > 0 && now_ - point(0).time >= settings.lifetime && !(headLive_ && count_ == 1)) {
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
    if (!emitting_) {
        // The former head stays as an ordinary point, ageing from the last update it followed.
        // Clearing the flag makes the next emission open a new segment.
        headLive_ = false;
        return;
    }
    if (!headLive_ || count_ == 0) {
        // Two points on one spot: the first stays as the start of the segment, the second is the
        // head that moves away from it.
        push({position, time, true});
        push({position, time, false});
        headLive_ = true;
        return;
    }
    TrailPoint& head = at(count_ - 1);
    head.position = position;
    head.time = time;
    // With 0.1 m and the last kept point at 0, a head at 0.06 just keeps moving; at 0.12 it stays
    // there and a new head starts on the same spot. A head whose older points have all expired has
    // nothing to measure from and is kept at once.
    if (count_ < 2 || distance(point(count_ - 2).position, position) >= settings.minVertexDistance) {
        // Keep the head where it is and follow on with a new one.
        push({position, time, false});
    }
}

void Trail::appendRibbon(Vec3 cameraPosition, std::vector<EffectVertex>& vertices,
                         std::vector<std::uint32_t>& indices) const {
    // Keeps the division by lifetime below finite when the setting is zero.
    const float lifetime = std::max(settings.lifetime, 1e-4f);
    std::size_t begin = 0;
    while (begin < count_) {
        // The first point opens a strip whether flagged or not, since the flagged start may have
        // expired or been overwritten.
        std::size_t end = begin + 1;
        while (end < count_ && !point(end).startsSegment) ++end;
        const std::size_t n = end - begin;
        // A lone point spans no triangle, and n - 1 below would be zero.
        if (n >= 2) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            Vec3 lastSide = Vec3::zero();
            for (std::size_t k = 0; k < n; ++k) {
                const TrailPoint& p = point(begin + k);
                // Direction of travel from the neighbours; coincident points (the
                // head just kept) borrow the side of the point before.
                const Vec3 tangent = point(begin + std::min(k + 1, n - 1)).position -
                                     point(begin + (k > 0 ? k - 1 : 0)).position;
                // The side is zero when there is no usable direction, as with coincident points
                // or, when flat, travel along the up vector.
                Vec3 side = settings.alignment == TrailAlignment::Flat
                                ? cross(settings.up, tangent).normalized()
                                : cross(tangent, cameraPosition - p.position).normalized();
                if (side == Vec3::zero()) side = lastSide;
                if (side == Vec3::zero()) {
                    // Nothing before to borrow from: look ahead for the first real direction.
                    for (std::size_t j = k + 1; j < n && side == Vec3::zero(); ++j) {
                        const Vec3 t = point(begin + j).position - p.position;
                        side = settings.alignment == TrailAlignment::Flat
                                   ? cross(settings.up, t).normalized()
                                   : cross(t, cameraPosition - p.position).normalized();
                    }
                }
                lastSide = side;

                // With a lifetime of 5, a point 2 seconds old has t = 0.4, so the default alpha
                // goes from 0.6 to 0.36.
                const float t = std::clamp((now_ - p.time) / lifetime, 0.0f, 1.0f);
                const float halfWidth = lerp(settings.startWidth, settings.endWidth, t) * 0.5f;
                const Color color = lerp(settings.startColor, settings.endColor, t);
                // Three points get v = 1, 0.5 and 0, oldest to newest.
                const float v = 1.0f - static_cast<float>(k) / static_cast<float>(n - 1);
                vertices.push_back({p.position - side * halfWidth, {0, v}, color});
                vertices.push_back({p.position + side * halfWidth, {1, v}, color});
            }
            for (std::uint32_t k = 0; k + 1 < n; ++k) {
                // Each point owns two consecutive vertices, left then right. With base 10, the
                // first piece is (10, 12, 11) and (11, 12, 13).
                const std::uint32_t l0 = base + 2 * k, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
                indices.insert(indices.end(), {l0, l1, r0, r0, l1, r1});
            }
        }
        begin = end;
    }
}

}  // namespace greenlight
