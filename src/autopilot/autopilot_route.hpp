#pragma once

// The way through a level for the autopilot (--autopilot), and nothing else: the game
// never reads it. The level builder lays it along the racing line: round the static
// hazards, over the ramps, at the pace each stretch wants. A level may hold one route
// for each kind of vehicle that takes its own way (a boat on the water, a flyer over a
// gap); every other vehicle takes the ground route.

#include <string>
#include <vector>

#include "engine/core/reflection.hpp"

namespace greenlight {

struct RoutePoint {
    Vec3 position;       // on the road (a flyer's route: where to fly)
    float speed = 30;    // units/s the stretch from here on is driven at, at most
    float minSpeed = 0;  // units/s it must be driven at, at least (the run-up to a jump)

    static void reflect(RecordFields<RoutePoint>& f) {
        f.field("position", &RoutePoint::position)
            .field("speed", &RoutePoint::speed)
            .field("minSpeed", &RoutePoint::minSpeed);
    }
};

class AutopilotRoute : public Component {
public:
    std::vector<RoutePoint> points;  // in driving order, a few units apart
    std::string kind = "ground";     // "ground", "water" or "air"
    float timeLimit = 0;             // seconds the level allows the drive; 0: no limit

    static void reflect(TypeBuilder<AutopilotRoute>& t);
};

}  // namespace greenlight
