#pragma once

namespace greenlight {

class ComponentRegistry;

// Registers the scene's rendering components: "MeshRenderer", "Camera",
// "DirectionalLight", "RenderSettings", "TrailRenderer" and "ParticleSystem".
void registerRenderTypes(ComponentRegistry& registry);

}  // namespace greenlight
