#pragma once

// How the finish line and the hazards recognise the player's vehicle: every object of it
// that carries a collider is tagged "ignoreSensor" (traffic cars are tagged "Car").

#include <string_view>

#include "engine/core/object.hpp"

namespace greenlight {

inline constexpr std::string_view kPlayerVehicleTag = "ignoreSensor";

inline bool isPlayerVehicle(const SceneObject& object) { return object.compareTag(kPlayerVehicleTag); }

// The whole vehicle a tagged part belongs to: the outermost ancestor (or the part
// itself) that carries the tag. A wheel sits on an untagged holder under the tagged
// body, so a wheel that touches a hazard still takes the body with it.
SceneObject& playerVehicleOf(SceneObject& part);

}  // namespace greenlight
