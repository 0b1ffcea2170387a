#pragma once

#include <memory>

namespace greenlight {

class Autopilot;
class ComponentRegistry;

// The route component the levels carry for the autopilot.
void registerAutopilotTypes(ComponentRegistry& registry);

// The driver the host puts at the wheel for --autopilot.
std::unique_ptr<Autopilot> makeLevelAutopilot();

}  // namespace greenlight
