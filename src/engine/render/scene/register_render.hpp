#pragma once

namespace greenlight {

class ComponentRegistry;

// Registers the scene's rendering components: "MeshRenderer", "Camera",
// "DirectionalLight", "RenderSettings", "TrailRenderer", "ParticleSystem",
// "FollowCamera" and "OrbitCamera".
void registerRenderTypes(ComponentRegistry& registry);

}  // namespace greenlight
