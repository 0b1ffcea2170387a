/*
 * Gives the route component its registered name and hands out the level driver as a plain
 * Autopilot, its class unseen by callers.
 */
#include "autopilot/register_autopilot.hpp"

#include "autopilot/autopilot_route.hpp"
#include "autopilot/level_autopilot.hpp"
#include "engine/core/reflection.hpp"

namespace greenlight {

void registerAutopilotTypes(ComponentRegistry& registry) { registry.add<AutopilotRoute>("AutopilotRoute"); }

std::unique_ptr<Autopilot> makeLevelAutopilot() { return std::make_unique<LevelAutopilot>(); }

}  // namespace greenlight
