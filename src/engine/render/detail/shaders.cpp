/*
 * Holds the GLSL text for lit meshes and water, shadow casters, the sky, a scaled copy to the
 * window and unlit geometry. Fog, waves and the screen triangle are macros rather than constants
 * because adjacent string literals join at compile time, so one piece can sit inside several
 * bodies. The bodies pick their variants with #if, and GLSL does not read an undefined name there
 * as 0, so each name a body tests, MAIN_TEXTURE included, must be defined ahead of it. Both stages
 * of a mesh program need the same SHADOWS and WATER values, or their outputs and inputs no longer
 * match.
 */
#include "engine/render/detail/shaders.hpp"

namespace greenlight::render_detail::shaders {

// Fog, shared by the lit and unlit fragment programs. FOG is 0 (none), 1 (linear) or
// 2 (exponential).
#define GREENLIGHT_FOG_GLSL                                                       \
    "#if FOG != 0\n"                                                              \
    "uniform vec3 uFogColor;\n"                                                   \
    "uniform vec3 uFog;  // start, end (metres), density (per metre)\n"           \
    "float fogVisibility(float dist) {\n"                                         \
    "#if FOG == 1\n"                                                              \
    "    return clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);\n" \
    "#else\n"                                                                     \
    "    return exp(-uFog.z * dist);\n"                                           \
    "#endif\n"                                                                    \
    "}\n"                                                                         \
    "#endif\n"

// The corners of one triangle that covers the whole screen, in clip space, by vertex.
#define GREENLIGHT_SCREEN_TRIANGLE_GLSL                                                \
    "vec2 screenTriangleCorner() {\n"                                                  \
    "    return vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n" \
    "}\n"

// The moving waves of water: travelling sine waves over the world's xz plane, longest
// first, each turning at the speed deep water gives its length (omega = sqrt(g k)). The
// height is in units of uWater.x (the material's wave height); the slope is dh/dx, dh/dz.
// The vertex shader swells the surface with all of them and hands on the slope of the
// long ones; the fragment shader adds the short ones' slope per pixel, where it shows.
#define GREENLIGHT_WAVES_GLSL                                                              \
    "#if WATER\n"                                                                          \
    "uniform float uTime;\n"                                                               \
    "uniform vec2 uWater;  // wave height (m), clear depth (m)\n"                          \
    "const int kWaves = 5, kLongWaves = 2;\n"                                              \
    "const vec4 kWave[kWaves] = vec4[kWaves](\n"                                           \
    "    vec4(0.80, 0.60, 0.571, 0.46), vec4(-0.45, 0.89, 0.898, 0.30),\n"                 \
    "    vec4(0.96, -0.28, 1.461, 0.16), vec4(-0.70, -0.71, 2.327, 0.09),\n"               \
    "    vec4(0.20, 0.98, 3.926, 0.05));  // direction xy, k (1/m), share of the height\n" \
    "const float kOmega[kWaves] = float[kWaves](2.367, 2.968, 3.786, 4.778, 6.206);\n"     \
    "void waves(vec2 p, int first, int end, out float height, out vec2 slope) {\n"         \
    "    height = 0.0;\n"                                                                  \
    "    slope = vec2(0.0);\n"                                                             \
    "    for (int i = first; i < end; ++i) {\n"                                            \
    "        vec4 w = kWave[i];\n"                                                         \
    "        float phase = w.z * dot(w.xy, p) - kOmega[i] * uTime;\n"                      \
    "        height += w.w * sin(phase);\n"                                                \
    "        slope += w.w * w.z * cos(phase) * w.xy;\n"                                    \
    "    }\n"                                                                              \
    "    height *= uWater.x;\n"                                                            \
    "    slope *= uWater.x;\n"                                                             \
    "}\n"                                                                                  \
    "#endif\n"

// The normal's inverse scale matters under uneven scaling: with scale (2, 1, 1) the squared column
// lengths are 4, 1, 1, so a normal along (1, 1, 0) comes out along (0.5, 1, 0), still square to
// the stretched surface. Water drops that normal and samples the waves at world xz, so
// neighbouring meshes meet without a step. The swell has to come before vWorldPosition, the shadow
// lookup and gl_Position, which all use the raised point. The wave shares add up to 1.06, the most
// a vertex can rise in units of uWater.x. Keeping the water normal's y at 1 lets the slope
// interpolate linearly.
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
)" GREENLIGHT_WAVES_GLSL R"(
out vec3 vWorldPosition;
#if SHADOWS
out vec3 vShadowPosition;  // shadow map uv and depth; the light's projection is affine, so it interpolates exactly
#endif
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
    // (Floored, so that an axis scaled to nothing does not divide by zero.)
    vec3 inverseScaleSquared = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vNormal = m * (aNormal * inverseScaleSquared);
#if WATER
    // The surface swells; the long waves' slope travels in the normal (unnormalised).
    float height, longHeight;
    vec2 slope, longSlope;
    waves(world.xz, 0, kWaves, height, slope);
    waves(world.xz, 0, kLongWaves, longHeight, longSlope);
    world.y += height;
    vNormal = vec3(-longSlope.x, 1.0, -longSlope.y);
#endif
    vWorldPosition = world.xyz;
#if SHADOWS
    // Looked up a little off the surface, so that a lit face does not shadow itself.
    vec4 light = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    vShadowPosition = light.xyz * 0.5 + 0.5;
#endif
    vUv = vec4(aUv * uMainTexTransform.xy + uMainTexTransform.zw,
               aUv * uEmissionTexTransform.xy + uEmissionTexTransform.zw);
    vColor = aColor;
    vEmission = aEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Variants (defines): SHADOWS, SOFT_SHADOWS, FOG, SPECULAR, EMISSION, EMISSION_MAP, WATER. Software
// rasterisers run both sides of every branch, so what a surface does not use is left
// out at compile time rather than skipped at run time.
const std::string_view kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;

in vec3 vWorldPosition;
#if SHADOWS
in vec3 vShadowPosition;
#endif
in vec3 vNormal;
in vec4 vUv;
in vec4 vColor;
in vec3 vEmission;

uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadow;  // strength, texel size in uv, fade distance in metres
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec2 uSpecular;  // strength, exponent
)" GREENLIGHT_FOG_GLSL GREENLIGHT_WAVES_GLSL R"(
#if WATER
uniform highp sampler2D uSceneDepth;  // depth of what was drawn before the water
uniform vec2 uNearFar;                // the camera's clip distances, metres
uniform vec4 uDeepColor;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyZenith;

// Distance along the view axis of a depth-buffer value (a left-handed perspective whose
// depth runs -1..1 in clip space).
float eyeDepth(float depth) {
    float n = uNearFar.x, f = uNearFar.y;
    return 2.0 * n * f / (f + n - (depth * 2.0 - 1.0) * (f - n));
}
#endif
out vec4 fragColor;

#if SHADOWS
// 0 in full shadow, 1 in full light. SOFT_SHADOWS: four bilinear comparison taps a
// texel apart; otherwise one.
float sunlight(float viewDistance) {
    vec3 p = vShadowPosition;
#if SOFT_SHADOWS
    float t = uShadow.y;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z))
              + texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, p);
#endif
    // Outside the map is lit; toward the edge of the shadowed range shadows fade out
    // instead of ending in a line.
    bool outside = p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0;
    float fade = outside ? 1.0 : smoothstep(uShadow.z * 0.8, uShadow.z, viewDistance);
    return mix(1.0 - uShadow.x * (1.0 - lit), 1.0, fade);
}
#endif

#if WATER
// Water: its colour from the depth of water the view passes through, the sky mirrored
// at grazing angles, the sun's glint and foam where the water thins out.
void main() {
    float height;
    vec2 shortSlope;
    waves(vWorldPosition.xz, kLongWaves, kWaves, height, shortSlope);
    vec2 slope = -vNormal.xz / vNormal.y + shortSlope;
    // Shaded steeper than it swells, so the small waves catch the light.
    vec3 n = normalize(vec3(-slope.x * 2.5, 1.0, -slope.y * 2.5));
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float viewDistance = length(toCamera);
    vec3 v = toCamera / max(viewDistance, 1e-4);

    float below = eyeDepth(texelFetch(uSceneDepth, ivec2(gl_FragCoord.xy), 0).r);
    float through = max(below - eyeDepth(gl_FragCoord.z), 0.0);
    vec4 body = mix(vColor, uDeepColor, 1.0 - exp(-through / uWater.y));

    float direct = max(dot(n, uToLight), 0.0);
#if SHADOWS
    direct *= sunlight(viewDistance);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = body.rgb * (ambient + uLightColor * direct * 0.7);
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uSkyHorizon, uSkyZenith, sqrt(clamp(r.y, 0.0, 1.0)));
    float grazing = 1.0 - max(dot(n, v), 0.0);
    float grazing2 = grazing * grazing;
    float fresnel = 0.03 + 0.97 * grazing2 * grazing2 * grazing;
    color = mix(color, sky, fresnel);
    vec3 halfway = normalize(uToLight + v);
    color += uLightColor * (uSpecular.x * pow(max(dot(n, halfway), 0.0), uSpecular.y) * min(direct * 4.0, 1.0));
    // Foam breaks up along the crests where the water is thin.
    float thin = 1.0 - smoothstep(0.05, 0.5, through);
    float crest = clamp(0.55 + height / max(uWater.x * 0.3, 1e-3), 0.0, 1.0);
    float foam = thin * crest;
    color = mix(color, vec3(0.93, 0.97, 1.0), foam * 0.85);
    float alpha = clamp(max(body.a, fresnel) + foam, 0.0, 1.0);
#if FOG != 0
    color = mix(uFogColor, color, fogVisibility(viewDistance));
#endif
    fragColor = vec4(color, alpha);
}
#else
void main() {
    vec3 n = normalize(vNormal);
#if MAIN_TEXTURE
    vec4 albedo = texture(uMainTex, vUv.xy) * vColor;
#else
    vec4 albedo = vColor;
#endif
    vec3 toCamera = uCameraPosition - vWorldPosition;
    float viewDistance = length(toCamera);

    float direct = max(dot(n, uToLight), 0.0);
#if SHADOWS
    direct *= sunlight(viewDistance);
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uLightColor * direct);
#if SPECULAR
    vec3 halfway = normalize(uToLight + toCamera / max(viewDistance, 1e-4));
    color += uLightColor * (uSpecular.x * pow(max(dot(n, halfway), 0.0), uSpecular.y) * min(direct * 4.0, 1.0));
#endif
#if EMISSION && EMISSION_MAP
    color += vEmission * texture(uEmissionMap, vUv.zw).rgb;
#elif EMISSION
    color += vEmission;
#endif
#if FOG != 0
    color = mix(uFogColor, color, fogVisibility(viewDistance));
#endif
    fragColor = vec4(color, albedo.a);
}
#endif
)";

// Places a caster in the light's clip space, model matrix first. The position and model columns
// use the same attribute locations as the mesh program, so both can read one vertex layout.
// uLightViewProjection must be the matrix the mesh program gets, since that program compares its
// own depth with the one stored here. fitShadow builds an orthographic projection, which leaves w
// at 1; that is why the mesh program can map to 0..1 without dividing. casterTexels bounds a
// caster by the same product over the mesh's box, so moving vertices here, as the water swell
// does, would also need wider rectangles there.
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

// The body is empty because the shadow pass needs only depth, which the rasteriser takes from
// gl_Position without help from this stage. The stage itself stays, as OpenGL ES does not draw
// with a vertex shader alone. Nothing is discarded here, so a caster throws the shadow of its full
// triangles, whatever its texture's alpha says. Cutting holes would take a texture coordinate,
// which the shadow vertex body does not pass on, and a discard, which can cost the early depth
// test. The precision line has no effect while the body declares no floats.
const std::string_view kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// One triangle covering the screen at the far plane; only pixels nothing else drew
// pass the depth test, so the sky costs nothing behind opaque geometry.
const std::string_view kSkyVertex = GREENLIGHT_SCREEN_TRIANGLE_GLSL R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by tan(horizontal half-angle)
uniform vec3 uUp;     // scaled by tan(vertical half-angle)
out vec3 vDirection;

void main() {
    vec2 p = screenTriangleCorner();
    vDirection = uForward + uRight * p.x + uUp * p.y;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalised per pixel because interpolating between the triangle's corners
// changes its length. Clamping d.y gives everything below the horizon the plain horizon colour;
// the power of 0.6 makes the blend rise quickly, so d.y = 0.1 is already about a quarter of the
// way to the zenith. The sun is a tight core plus a wide glow, and uToLight must have unit length
// for both: one degree off centre the 900th power is still about 0.87, at five degrees about 0.03,
// while the 12th power there is about 0.96. The max keeps pow away from negative bases, which GLSL
// leaves undefined.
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

// One triangle over the window; uUvScale is the share of the texture that was drawn.
const std::string_view kUpscaleVertex = GREENLIGHT_SCREEN_TRIANGLE_GLSL R"(
uniform vec2 uUvScale;
out vec2 vUv;

void main() {
    vec2 p = screenTriangleCorner();
    vUv = (p * 0.5 + 0.5) * uUvScale;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The vertex body maps the window onto the drawn share of the texture: with uUvScale.x = 0.75 the
// left edge reads u = 0, the middle 0.375 and the right edge 0.75. A linear filter at that right
// edge would blend in texels beyond the drawn part, so the coordinate is capped at uUvMax. To keep
// them out entirely the cap has to lie half a texel inside: for 750 drawn texels of 1000 that is
// 749.5 / 1000 = 0.7495. There is no lower cap, so near 0 the texture's wrap mode decides. Alpha
// is copied along with the colour.
const std::string_view kUpscaleFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uColor;
uniform vec2 uUvMax;
out vec4 fragColor;

void main() { fragColor = texture(uColor, min(vUv, uUvMax)); }
)";

// There is no model matrix: uMatrix takes aPosition straight to clip space. The fragment body
// measures fog from vPosition to uCameraPosition, so positions must be in world space whenever FOG
// is not 0; without fog they may be in any space uMatrix accepts, such as a screen quad's. The
// locations differ from the mesh program's, where 1 is the normal and 2 the uv, and must agree
// with the kUnlit constants in the header. With linear fog from 50 to 150 m, a point at 100 m
// keeps half its colour; an additive one fades to black, which adds nothing, instead of adding fog
// colour twice.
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

// Variants: FOG, ADDITIVE (fog then dims the colour instead of tinting it), and
// TEXTURED (off for plain colour: panels and veils, most of a menu's pixels).
const std::string_view kUnlitFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
)" GREENLIGHT_FOG_GLSL R"(
out vec4 fragColor;

void main() {
#if TEXTURED
    vec4 c = texture(uTexture, vUv) * vColor;
#else
    vec4 c = vColor;
#endif
#if FOG != 0
    float visibility = fogVisibility(length(vPosition - uCameraPosition));
#if ADDITIVE
    c.rgb *= visibility;
#else
    c.rgb = mix(uFogColor, c.rgb, visibility);
#endif
#endif
    fragColor = c;
}
)";

#undef GREENLIGHT_FOG_GLSL
#undef GREENLIGHT_SCREEN_TRIANGLE_GLSL
#undef GREENLIGHT_WAVES_GLSL

}  // namespace greenlight::render_detail::shaders
