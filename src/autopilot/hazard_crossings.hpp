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

    bool operator==(const CarShape&) const = default;
};

// The car's two spheres at a row of places along the route, grouped so that a box far
// from a whole group is ruled out with one test rather than one a place.
class CarPlaces {
public:
    CarPlaces() = default;
    CarPlaces(const RoutePath& route, const CarShape& car, const std::vector<float>& at);

    std::size_t size() const { return ahead_.size(); }
    // Whether the car at place `j` touches the box, as near as `reach` counts.
    bool touches(std::size_t j, const BoxDistance& box, float reach) const {
        return box.to(ahead_[j]) < reach || box.to(behind_[j]) < reach;
    }
    // Calls `touched(j)` for every place, in order, at which the car touches the box.
    template <typename F>
    void eachTouching(const WorldBox& box, float reach, F&& touched) const;

private:
    struct Group {
        Vec3 centre;
        float radius;  // holds both spheres' centres of every place in the group
        std::size_t first, end;
    };
    std::vector<Vec3> ahead_, behind_;  // the spheres' centres
    std::vector<Group> groups_;
    Group all_{};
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

    // Starts the timeline from now. Its moments are worked out as they are first asked
    // for, while the scene stands still (within the frame): a driver asks after a few
    // seconds' worth of them, those its plans would spend on the crossing.
    void watch(const RoutePath& route, const CarShape& car);
    // Whether the car's middle may be anywhere within `reach` of `at` (a route distance)
    // `seconds` from now. Beyond the timeline's end nothing is known: not free.
    bool freeAt(float seconds, float at, float reach) const;

private:
    int stations() const;
    int moments() const;
    // Where in `taken_` the places of moment `k` start, worked out on the first ask.
    std::size_t rowAt(int k) const;

    const SeenHazard* hazard_;
    float from_, to_;
    HazardMotion motion_;              // as of the last watch
    float reach_ = 0;                  // of the car's spheres, as this hazard counts it
    mutable std::vector<bool> taken_;  // moment by moment, place by place
    mutable std::vector<bool> known_;  // moment by moment: worked out yet
    // The places of the timeline, for the route and car they were worked out for.
    CarPlaces places_;
    const RoutePath* placedOn_ = nullptr;
    CarShape placedCar_{};
};

template <typename F>
void CarPlaces::eachTouching(const WorldBox& box, float reach, F&& touched) const {
    // Rounding in the exact tests is far below this; a group ruled out is out by more.
    constexpr float kSlack = 0.05f;
    const BoxDistance measured(box);
    if (measured.leastWithin(all_.centre, all_.radius) >= reach + kSlack) return;
    for (const Group& g : groups_) {
        if (groups_.size() > 1 && measured.leastWithin(g.centre, g.radius) >= reach + kSlack) continue;
        for (std::size_t j = g.first; j < g.end; ++j)
            if (touches(j, measured, reach)) touched(j);
    }
}

// The crossings of the hazards (moving or standing in the way) with the route between
// the distances `from` and `to`, in the order the route meets them. A hazard's
// crossing is looked for near its nearest point on the route; one that never comes
// near the route has none.
std::vector<Crossing> findCrossings(const HazardView& view, const RoutePath& route, float from, float to,
                                    const CarShape& car);

}  // namespace greenlight
