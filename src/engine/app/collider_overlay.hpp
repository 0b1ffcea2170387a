#pragma once

// The developer overlay's view of the physics world (F3 in a window).

namespace greenlight {

class Scene;
class DebugDraw;

// Outlines of the scene's colliders: static scenery in green, bodies in orange, trigger
// volumes in cyan. Appends to `out`.
void gatherColliderOutlines(const Scene& scene, DebugDraw& out);

}  // namespace greenlight
