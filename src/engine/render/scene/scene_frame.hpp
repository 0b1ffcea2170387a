#pragma once

// What a frame of a scene shows, gathered from its components each frame: the main
// camera's view, the light and sky, and every active, enabled mesh renderer, trail and
// particle system. Objects under an interpolating rigid body are drawn where the body
// is between its steps (drawn_pose.hpp).

#include <optional>

#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"

namespace greenlight {

class Scene;
class DrawList;

// Clears `out` and fills it. The list points into the scene's components: draw it
// before the scene changes.
void gatherWorld(const Scene& scene, float stepFraction, DrawList& out);

// The main camera's view, or nothing when the scene has no active, enabled camera.
std::optional<Camera> mainCameraView(const Scene& scene);

}  // namespace greenlight
