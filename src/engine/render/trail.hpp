#pragma once

// A ribbon left behind a moving point, fading out over its lifetime: skid marks,
// by default lying flat on the ground. The trail keeps a fixed pool of points and
// allocates nothing after it is made.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/effect_geometry.hpp"
#include "engine/render/texture.hpp"

namespace greenlight {

enum class TrailAlignment {
    Flat,        // lies in the plane whose normal is TrailSettings::up
    FaceCamera,  // turns about its own line to face the viewer
};

struct TrailSettings {
    float lifetime = 5.0f;     // seconds a point stays; it fades out over that time
    float startWidth = 0.12f;  // metres, at a new point
    float endWidth = 0.12f;    // metres, at a point about to expire
    Color startColor{0.07f, 0.07f, 0.07f, 0.6f};
    Color endColor{0.07f, 0.07f, 0.07f, 0.0f};
    float minVertexDistance = 0.1f;  // metres the point must move before a new one is kept
    TrailAlignment alignment = TrailAlignment::Flat;
    Vec3 up = Vec3::up();
    TextureHandle texture;  // u across the ribbon, v from newest (0) to oldest (1)
    EffectBlend blend = EffectBlend::Alpha;
};

struct TrailPoint {
    Vec3 position;
    float time = 0;              // game seconds when it was laid (for the head: now)
    bool startsSegment = false;  // a gap before it: emission was off in between
};

class Trail {
public:
    static constexpr std::size_t kDefaultCapacity = 256;

    // `capacity` is the most points kept; when full, the oldest is overwritten.
    explicit Trail(TrailSettings settings = {}, std::size_t capacity = kDefaultCapacity);

    // May be changed at any time; takes effect from the next update or build.
    TrailSettings settings;

    // Off: no new points; those laid fade out as usual. Switching back on starts a new
    // segment, leaving a gap.
    void setEmitting(bool emitting) { emitting_ = emitting; }
    bool emitting() const { return emitting_; }

    // The followed point is at `position` at game time `time` (seconds, never
    // decreasing; scaled time, so marks stand still while the game is paused). Drops
    // expired points; while emitting, the newest point follows `position` and is kept
    // once it is minVertexDistance past the one before.
    void update(Vec3 position, float time);
    // Forgets every point.
    void clear();

    std::size_t capacity() const { return ring_.size(); }
    // Points laid and not expired, oldest first, the followed head included.
    std::size_t pointCount() const { return count_; }
    const TrailPoint& point(std::size_t oldestFirst) const;
    // Seconds since the point was laid, as of the last update.
    float age(std::size_t oldestFirst) const { return now_ - point(oldestFirst).time; }

    // Appends the ribbon as triangles: two vertices per point, width and colour by
    // age. `cameraPosition` matters only for FaceCamera. Never shrinks the vectors, so
    // a caller that reuses them stops allocating once they have grown.
    void appendRibbon(Vec3 cameraPosition, std::vector<EffectVertex>& vertices,
                      std::vector<std::uint32_t>& indices) const;

private:
    TrailPoint& at(std::size_t oldestFirst);
    void push(const TrailPoint& p);

    std::vector<TrailPoint> ring_;
    std::size_t first_ = 0;  // index in ring_ of the oldest point
    std::size_t count_ = 0;
    float now_ = 0;
    bool emitting_ = true;
    bool headLive_ = false;  // the newest point is following the position
};

}  // namespace greenlight
