#pragma once

// Inside the renderer only: GLSL bodies, without their #version line (GlProgram adds it).

#include <string_view>

namespace greenlight::render_detail::shaders {

// Vertex attribute locations shared by the mesh and shadow programs.
inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2;
inline constexpr unsigned kModelColumn0 = 3;  // four columns: 3, 4, 5, 6
inline constexpr unsigned kInstanceColor = 7, kInstanceEmission = 8;
// And by the unlit program (effects, debug lines, screen quads).
inline constexpr unsigned kUnlitPosition = 0, kUnlitUv = 1, kUnlitColor = 2;

extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kUpscaleVertex;
extern const std::string_view kUpscaleFragment;
extern const std::string_view kUnlitVertex;
extern const std::string_view kUnlitFragment;

}  // namespace greenlight::render_detail::shaders
