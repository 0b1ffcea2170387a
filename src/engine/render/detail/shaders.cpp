#include "engine/render/detail/shaders.hpp"

namespace greenlight::render_detail::shaders {

// Fog is shared by the lit and unlit fragment programs.
#define GREENLIGHT_FOG_GLSL                                                      \
    "uniform vec3 uFogColor;\n"                                                  \
    "uniform vec4 uFog; // mode (0 off, 1 linear, 2 exponential), start, end, density\n" \
    "float fogVisibility(float dist) {\n"                                        \
    "    if (uFog.x > 1.5) return exp(-uFog.w * dist);\n"                        \
    "    if (uFog.x > 0.5) return clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);\n" \
    "    return 1.0;\n"                                                          \
    "}\n"

const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;   // metres
uniform vec4 uMainTexTransform;      // scale xy, offset zw
uniform vec4 uEmissionTexTransform;

out vec3 vWorldPosition;
out vec3 vShadowPosition;  // shadow map uv and depth; the light's projection is affine, so it interpolates exactly
out vec3 vNormal;
out vec4 vUv;  // main texture xy, emission texture zw
out vec4 vColor;
out vec3 vEmission;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For a scaled rotation M = R S the normal needs R S^-1 = M S^-2, and the squared
    // scales are the squared lengths of M's columns.
    mat3 m = mat3(model);
    vec3 inverseScaleSquared = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal * inverseScaleSquared);
    vWorldPosition = world.xyz;
    // Looked up a little off the surface, so that a lit face does not shadow itself.
    vec4 light = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    vShadowPosition = light.xyz * 0.5 + 0.5;
    vUv = vec4(aUv * uMainTexTransform.xy + uMainTexTransform.zw,
               aUv * uEmissionTexTransform.xy + uEmissionTexTransform.zw);
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

const std::string_view kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;

in vec3 vWorldPosition;
in vec3 vShadowPosition;
in vec3 vNormal;
in vec4 vUv;
in vec4 vColor;
in vec3 vEmission;

uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadow;  // strength (0: no shadows), texel size in uv, fade distance in metres
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uSpecular;  // strength, exponent
uniform float uEmissionMapped;  // 1 when the material has an emission texture
)" GREENLIGHT_FOG_GLSL R"(
out vec4 fragColor;

// 0 in full shadow, 1 in full light. Four bilinear comparison taps a texel apart.
float sunlight(float viewDistance) {
    if (uShadow.x <= 0.0) return 1.0;
    vec3 p = vShadowPosition;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = uShadow.y;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z));
    lit *= 0.25;
    // Fade out toward the edge of the shadowed range instead of ending in a line.
    float fade = smoothstep(uShadow.z * 0.8, uShadow.z, viewDistance);
    return mix(1.0 - uShadow.x * (1.0 - lit), 1.0, fade);
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 albedo = texture(uMainTex, vUv.xy) * vColor;
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float viewDistance = length(toCamera);

    float facing = dot(n, uToLight);
    float direct = facing > 0.0 ? facing * sunlight(viewDistance) : 0.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uLightColor * direct);
    if (uSpecular.x > 0.0 && direct > 0.0) {
        vec3 halfway = normalize(uToLight + toCamera / max(viewDistance, 1e-4));
        color += uLightColor * (uSpecular.x * pow(max(dot(n, halfway), 0.0), uSpecular.y) * min(direct * 4.0, 1.0));
    }
    // Most surfaces never glow; they skip the emission texture fetch.
    if (dot(vEmission, vEmission) > 0.0) {
        color += uEmissionMapped > 0.5 ? vEmission * texture(uEmissionMap, vUv.zw).rgb : vEmission;
    }
    color = mix(uFogColor, color, fogVisibility(viewDistance));
    fragColor = vec4(color, albedo.a);
}
)";

const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uLightViewProjection;

void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const std::string_view kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// One triangle covering the screen at the far plane; only pixels nothing else drew
// pass the depth test, so the sky costs nothing behind opaque geometry.
const std::string_view kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by tan(horizontal half-angle)
uniform vec3 uUp;     // scaled by tan(vertical half-angle)
out vec3 vDirection;

void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDirection = uForward + uRight * p.x + uUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToLight;
uniform vec3 uSunColor;
out vec4 fragColor;

void main() {
    vec3 d = normalize(vDirection);
    vec3 color = mix(uHorizon, uZenith, pow(clamp(d.y, 0.0, 1.0), 0.6));
    float sun = max(dot(d, uToLight), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 0.9 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

const std::string_view kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vPosition;

void main() {
    vUv = aUv;
    vColor = aColor;
    vPosition = aPosition;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const std::string_view kUnlitFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform float uAdditive;  // 1: additive blending, so fog dims the colour instead of tinting it
)" GREENLIGHT_FOG_GLSL R"(
out vec4 fragColor;

void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float visibility = fogVisibility(length(vPosition - uCameraPosition));
    c.rgb = mix(mix(uFogColor, c.rgb, visibility), c.rgb * visibility, uAdditive);
    fragColor = c;
}
)";

#undef GREENLIGHT_FOG_GLSL

}  // namespace greenlight::render_detail::shaders
