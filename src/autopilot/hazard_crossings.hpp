#pragma once

// Where the route crosses a hazard's path, and when the car may be where on it. A
// crossing is the stretch of route on which the car (as two spheres along its length,
// at the route's line) can meet the hazard at some moment; its timeline says, a few
// seconds ahead, at which moments which places on that stretch the hazard takes.
// Whoever drives through a crossing wants to be only where it is free, at each moment
// and a little either side, so that a drive a little ahead of or behind its plan is
// still safe.

#include <vector>

#include "autopilot/hazard_view.hpp"
#include "autopilot/route_path.hpp"

namespace greenlight {

struct CarShape {
    float radius = 1.35f;   // each of the two spheres
    float spacing = 1.25f;  // their centres this far ahead of and behind the middle
    float height = 0.7f;    // over the route
    float margin = 0.6f;    // kept from a hazard that moves, on top of the radius
};

class Crossing {
public:
    static constexpr float kStep = 0.05f;  // seconds between the moments of a timeline
    static constexpr float kAhead = 8;     // seconds a timeline covers

    Crossing(const SeenHazard& hazard, float from, float to) : hazard_(&hazard), from_(from), to_(to) {}

    const SeenHazard& hazard() const { return *hazard_; }
    float from() const { return from_; }  // route distances of the car's middle
    float to() const { return to_; }

    static constexpr float kStation = 0.5f;  // units between the places of a timeline

    // Works out the timeline from now.
    void watch(const RoutePath& route, const CarShape& car);
    // Whether the car's middle may be anywhere within `reach` of `at` (a route distance)
    // `seconds` from now. Beyond the timeline's end nothing is known: not free.
    bool freeAt(float seconds, float at, float reach) const;

private:
    int stations() const;

    const SeenHazard* hazard_;
    float from_, to_;
    std::vector<bool> taken_;  // moment by moment, place by place
};

// The crossings of the hazards (moving or standing in the way) with the route between
// the distances `from` and `to`, in the order the route meets them. A hazard's
// crossing is looked for near its nearest point on the route; one that never comes
// near the route has none.
std::vector<Crossing> findCrossings(const HazardView& view, const RoutePath& route, float from, float to,
                                    const CarShape& car);

}  // namespace greenlight
