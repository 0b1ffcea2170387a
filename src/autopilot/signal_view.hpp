#pragma once

// What the autopilot sees of the crossings' lights: the side gates that govern traffic
// going its way along the route (a gate turned along the route, standing on it), each
// with the place along the route where a car has to stop for it.

#include <vector>

#include "autopilot/route_path.hpp"
#include "engine/core/ref.hpp"

namespace greenlight {

class CrossingGate;
class Scene;

struct SignalStop {
    Ref<CrossingGate> gate;
    float at = 0;  // route distance of the car's middle when it stands at the line

    // Whether straight-on traffic may go now; false too once the gate is gone.
    bool go() const;
};

// The gates along `route` between the distances `from` and `to`, in route order.
std::vector<SignalStop> findSignalStops(const Scene& scene, const RoutePath& route, float from, float to);

}  // namespace greenlight
