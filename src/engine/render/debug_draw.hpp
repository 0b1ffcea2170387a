#pragma once

// Development drawing: rays, volumes and markers collected during a frame and drawn
// over the scene only while the developer overlay is on. Lines are depth-tested
// against the scene but never lit, fogged or shadowed.

#include <span>
#include <vector>

#include "engine/core/math.hpp"

namespace greenlight {

struct DebugLine {
    Vec3 from, to;  // world, metres
    Color color;
};

class DebugDraw {
public:
    void line(Vec3 from, Vec3 to, Color color);
    // A box of full edge lengths `size`, centred at `center`, turned by `rotation`.
    void wireBox(Vec3 center, Vec3 size, Color color, Quat rotation = Quat::identity());
    // Three great circles, one in each axis plane.
    void wireSphere(Vec3 center, float radius, Color color);

    // Empties the list, keeping its storage for the next frame.
    void clear() { lines_.clear(); }
    std::span<const DebugLine> lines() const { return lines_; }

private:
    std::vector<DebugLine> lines_;
};

}  // namespace greenlight
