/*
 * Registers the route's three fields with the reflection system, marking the points alone as
 * required.
 */
#include "autopilot/autopilot_route.hpp"

namespace greenlight {

void AutopilotRoute::reflect(TypeBuilder<AutopilotRoute>& t) {
    t.field("points", &AutopilotRoute::points)
        .required()
        .field("kind", &AutopilotRoute::kind)
        .field("timeLimit", &AutopilotRoute::timeLimit);
}

}  // namespace greenlight
