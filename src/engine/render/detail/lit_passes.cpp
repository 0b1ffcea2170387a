/*
 * Draws a frame's meshes in up to three kinds of pass: casters into a depth map seen from the
 * light, batches with lighting, and the sky where nothing opaque was drawn. All instances sit in
 * one buffer, which uploadInstances fills before the mesh passes, and each batch points the
 * instance attributes at its own slice. beginLit comes after drawShadowMap, which unbinds the
 * shadow texture, and before drawBatches, which reads the frame data it stores. For each batch
 * drawBatches works out a variant, and program supplies the matching GLSL program with the frame's
 * uniforms set.
 */
#include "engine/render/detail/lit_passes.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/detail/gl_helpers.hpp"
#include "engine/render/detail/matrices.hpp"
#include "engine/render/detail/shaders.hpp"

namespace greenlight::render_detail {

// Settles the flags so that draws with the same shading needs share one program. A material with
// an emission texture but emission switched off, for instance, gets emissionMap false and lands on
// the same variant as one without that texture.
LitVariant LitVariant::of(const Material& material, bool shadows, FogMode fog, bool specular) {
    LitVariant v;
    v.shadows = shadows;
    v.fog = fog;
    v.specular = specular && material.specular > 0;
    v.emission = material.emissionEnabled();
    v.emissionMap = v.emission && material.emissionMap().texture != nullptr;
    v.water = material.waterEnabled();
    // Water's shading reads no surface texture.
    v.mainTexture = !v.water && material.mainTexture().texture != nullptr;
    return v;
}

// Numbers the variants in mixed radix, fog counting three values and each flag two. With shadows,
// linear fog and a main texture but nothing else, the steps give 1, 4, 9, 18, 36, 72 and 144. The
// largest result is 191, one below kCount, so the index always fits lit_. A new flag has to enter
// here, in kCount and in defines together, or two variants would share a slot.
int LitVariant::index() const {
    return (((((shadows * 3 + fogDefine(fog)) * 2 + mainTexture) * 2 + specular) * 2 + emission) * 2 +
            emissionMap) *
               2 +
           water;
}

std::string LitVariant::defines() const {
    return "#define SHADOWS " + std::to_string(shadows) + "\n#define FOG " + std::to_string(fogDefine(fog)) +
           "\n#define MAIN_TEXTURE " + std::to_string(mainTexture) + "\n#define SPECULAR " +
           std::to_string(specular) + "\n#define EMISSION " + std::to_string(emission) +
           "\n#define EMISSION_MAP " + std::to_string(emissionMap) + "\n#define WATER " +
           std::to_string(water) + "\n";
}

// One compiled variant with its uniform locations looked up once, so that drawing does no lookups
// by name. A location is -1 where the variant has no such active uniform, and GL ignores writes to
// it; program can therefore set the same uniforms for every variant.
struct LitPasses::LitProgram {
    LitProgram(const LitVariant& v, bool softShadows)
        : program("lit", v.defines() + "#define SOFT_SHADOWS " + (softShadows ? "1\n" : "0\n"),
                  shaders::kMeshVertex, shaders::kMeshFragment),
          viewProjection(program.uniform("uViewProjection")),
          mainTexTransform(program.uniform("uMainTexTransform")),
          emissionTexTransform(program.uniform("uEmissionTexTransform")),
          lightViewProjection(program.uniform("uLightViewProjection")),
          shadowNormalOffset(program.uniform("uShadowNormalOffset")),
          shadow(program.uniform("uShadow")),
          cameraPosition(program.uniform("uCameraPosition")),
          toLight(program.uniform("uToLight")),
          lightColor(program.uniform("uLightColor")),
          ambientSky(program.uniform("uAmbientSky")),
          ambientGround(program.uniform("uAmbientGround")),
          specular(program.uniform("uSpecular")),
          fogColor(program.uniform("uFogColor")),
          fog(program.uniform("uFog")),
          time(program.uniform("uTime")),
          water(program.uniform("uWater")),
          nearFar(program.uniform("uNearFar")),
          deepColor(program.uniform("uDeepColor")),
          skyHorizon(program.uniform("uSkyHorizon")),
          skyZenith(program.uniform("uSkyZenith")) {
        // glUniform writes to the program in use. The sampler units are part of the program's own
        // state, so setting them once here lasts for its lifetime.
        glUseProgram(program.id());
        glUniform1i(program.uniform("uMainTex"), kMainTexUnit);
        glUniform1i(program.uniform("uEmissionMap"), kEmissionUnit);
        glUniform1i(program.uniform("uShadowMap"), kShadowUnit);
        glUniform1i(program.uniform("uSceneDepth"), kSceneDepthUnit);
    }

    // Declared before the locations because members are initialised in declaration order and each
    // location is asked of this program.
    GlProgram program;
    GLint viewProjection, mainTexTransform, emissionTexTransform, lightViewProjection, shadowNormalOffset,
        shadow, cameraPosition, toLight, lightColor, ambientSky, ambientGround, specular, fogColor, fog;
    GLint time, water, nearFar, deepColor, skyHorizon, skyZenith;  // -1 outside the water variant
    long frame = -1;  // the last frame its frame uniforms were set for
};

// The shadow and sky programs are compiled here, while the lit ones wait for their first draw. The
// shadow texture's name must exist before setShadowMapSize gives it storage.
LitPasses::LitPasses(int shadowMapSize, bool softShadows)
    : shadow_("shadow", "", shaders::kShadowVertex, shaders::kShadowFragment),
      sky_("sky", "", shaders::kSkyVertex, shaders::kSkyFragment),
      softShadows_(softShadows) {
    skyUniforms_ = {sky_.uniform("uForward"), sky_.uniform("uRight"),  sky_.uniform("uUp"),
                    sky_.uniform("uHorizon"), sky_.uniform("uZenith"), sky_.uniform("uToLight"),
                    sky_.uniform("uSunColor")};
    shadowLightViewProjection_ = shadow_.uniform("uLightViewProjection");

    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVertexArray_);

    glGenTextures(1, &shadowTexture_);
    setShadowMapSize(shadowMapSize);
}

void LitPasses::setShadowMapSize(int shadowMapSize) {
    // Positive sizes are held between 256 and 4096: 100 becomes 256 and 8192 becomes 4096. Zero or
    // less means off.
    const int size = shadowMapSize > 0 ? std::clamp(shadowMapSize, 256, 4096) : 0;
    // The shadow sampler needs a depth texture bound even with shadows off; then it is
    // a single texel that the shader never reads. 16 bits resolve about 3 mm over the
    // light's depth range, and halve the memory the map is cleared and drawn in.
    const int texels = std::max(size, 1);
    // The comparison uses the clamped size, so asking for 8192 when the map is already 4096
    // changes nothing. shadowTexels_ starts at 0 and texels is at least 1, so the first call
    // always allocates.
    if (texels == shadowTexels_) return;
    shadowSize_ = size;
    shadowTexels_ = texels;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, texels, texels, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of comparing a reference depth with the stored one, not the
    // depth itself. The shader has to read it through a shadow sampler; a plain one gives
    // undefined values.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Made once, when shadows are first on. Later size changes give new storage to the same
    // texture name, which stays attached.
    if (shadowSize_ > 0 && !shadowFramebuffer_) {
        glGenFramebuffers(1, &shadowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are both switched off;
        // otherwise the framebuffer could be reported as incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            throw RenderError("the shadow map framebuffer is incomplete (status " + std::to_string(status) +
                              ")");
        }
    }
}

LitPasses::~LitPasses() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteTextures(1, &shadowTexture_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
}

// Replaces the whole buffer, so every batch drawn afterwards must index into this one list. An
// empty list leaves the buffer as it was.
void LitPasses::uploadInstances(const std::vector<Instance>& instances) {
    const std::size_t bytes = instances.size() * sizeof(Instance);
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows by half as much again, so a slowly rising count does not raise the capacity every
    // frame: 1000 bytes reserve 1500, and a later 1200 still fits. It never shrinks.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes + bytes / 2;
    // Passing null gives the buffer fresh storage, so the driver need not wait for draws that
    // still read the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void LitPasses::pointInstances(std::uint32_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = firstInstance * sizeof(Instance);
    auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    // A mat4 attribute takes four consecutive locations, one vec4 column each, at 0, 16, 32 and 48
    // bytes into the matrix.
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(shaders::kModelColumn0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(shaders::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, color)));
    glVertexAttribPointer(shaders::kInstanceEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, emission)));
}

// Renders depth from the light into the whole map or, when texels is given, into that rectangle
// alone. It needs a map size above 0, since the framebuffer is made only then.
void LitPasses::drawShadowMap(const std::vector<MeshBatch>& casters, const ShadowFit& fit,
                              const TexelRect* texels, GpuCache& cache, RenderStats& stats) {
    // Not bound for sampling while it is drawn into: drivers treat that as a feedback
    // loop and may synchronise on every draw.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // The depth mask also governs glClear, and drawSky leaves it off, so without this line the
    // clear below would do nothing.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    if (texels) {
        glEnable(GL_SCISSOR_TEST);
        // The upper bounds are exclusive: x0 = 100 and x1 = 356 give a width of 256. The scissor
        // limits the clear as well as the draws, so depths outside the rectangle survive from the
        // earlier drawing.
        glScissor(texels->x0, texels->y0, texels->x1 - texels->x0, texels->y1 - texels->y0);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    stats.shadowTexelsDrawn = texels ? texels->area() : long(shadowSize_) * shadowSize_;
    // Only faces turned away from the light go into the map: a closed shape casts
    // through its far side, so its lit side never shadows itself, and the ground,
    // which faces the light and has nothing below it, costs no shadow fill at all.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, by 1.5 times the polygon's depth slope plus
    // three of the smallest depth steps.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadow_.id());
    glUniformMatrix4fv(shadowLightViewProjection_, 1, GL_FALSE, glm::value_ptr(fit.lightViewProjection));
    for (const MeshBatch& b : casters) {
        const GpuMesh& g = cache.mesh(*b.mesh);
        glBindVertexArray(g.vertexArray);
        pointInstances(b.firstInstance);
        // Draws the mesh's full index range, as depth does not depend on the material. The batch's
        // submesh is not read.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.indexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Left on, the scissor would also clip the passes that follow.
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
}

void LitPasses::beginLit(const FrameLight& light) {
    frame_ = light;
    // Makes the frame stamp of every lit program stale, so each takes the new uniforms when it is
    // next used. Programs start at -1, which no frame number here matches.
    ++frameNumber_;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    // Undoes the unbinding in drawShadowMap; with shadows off this binds the single-texel texture.
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
}

// Leaves the returned program in use, which the caller needs for setting material uniforms.
LitPasses::LitProgram& LitPasses::program(const LitVariant& variant) {
    std::unique_ptr<LitProgram>& slot = lit_[static_cast<std::size_t>(variant.index())];
    if (!slot) slot = std::make_unique<LitProgram>(variant, softShadows_);
    LitProgram& p = *slot;
    glUseProgram(p.program.id());
    // Uniform values stay with a program, so a second use in the same frame needs only the
    // glUseProgram above.
    if (p.frame == frameNumber_) return p;
    p.frame = frameNumber_;
    const Environment& env = *frame_.environment;
    // Without a fit the strength is 0, the matrix is the identity and the normal offset is 0, so
    // the uniforms hold defined values even when there is no shadow map.
    const float strength = frame_.fit ? std::clamp(env.sun.shadowStrength, 0.0f, 1.0f) : 0.0f;
    const glm::mat4 lightViewProjection = frame_.fit ? frame_.fit->lightViewProjection : glm::mat4(1.0f);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
    glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // A normal offset of one and a half texels keeps sloped surfaces free of acne.
    glUniform1f(p.shadowNormalOffset, frame_.fit ? frame_.fit->texelSize * 1.5f : 0.0f);
    // The second value is the size of one texel in texture coordinates, 1/2048 for a map of 2048.
    // The max avoids a division by zero with shadows off.
    glUniform3f(p.shadow, strength, 1.0f / static_cast<float>(std::max(shadowSize_, 1)),
                frame_.shadowDistance);
    const Vec3 c = frame_.cameraPosition;
    glUniform3f(p.cameraPosition, c.x, c.y, c.z);
    // The sun's direction is the way its light travels; the shaders want the opposite, from the
    // surface towards the sun.
    glUniform3fv(p.toLight, 1, glm::value_ptr(-toGlm(env.sun.direction.normalized())));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(rgb(env.sun.color, env.sun.intensity)));
    glUniform3fv(p.ambientSky, 1, glm::value_ptr(rgb(env.ambientSky)));
    glUniform3fv(p.ambientGround, 1, glm::value_ptr(rgb(env.ambientGround)));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(rgb(env.fog.color)));
    glUniform3fv(p.fog, 1, glm::value_ptr(fogParameters(env.fog)));
    glUniform1f(p.time, frame_.time);
    glUniform2f(p.nearFar, frame_.nearClip, frame_.farClip);
    glUniform3fv(p.skyHorizon, 1, glm::value_ptr(rgb(env.sky.horizon)));
    glUniform3fv(p.skyZenith, 1, glm::value_ptr(rgb(env.sky.zenith)));
    return p;
}

// Draws the batches in the order given and changes GL state only where neighbours differ, so a
// list sorted by variant, mesh and material costs the fewest switches. beginLit must have run,
// because the environment is read through frame_.
void LitPasses::drawBatches(const std::vector<MeshBatch>& batches, bool transparent, GpuCache& cache,
                            RenderStats& stats, GLuint sceneDepth) {
    if (batches.empty()) return;
    glActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
    glBindTexture(GL_TEXTURE_2D, sceneDepth);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind so that cross(b − a, c − a) faces the viewer; in a left-handed world
    // seen through this projection that is clockwise on screen.
    glFrontFace(GL_CW);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but do not write it, so one does not hide
        // another drawn after it. How they blend then depends on the order of the list.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    const bool shadows = frame_.fit != nullptr;
    const FogMode fog = frame_.environment->fog.mode;
    GLuint boundArray = 0;
    LitProgram* current = nullptr;
    int currentVariant = -1;
    const Material* state = nullptr;
    for (const MeshBatch& b : batches) {
        const GpuMesh& g = cache.mesh(*b.mesh);
        // A mesh uploaded by the call above leaves no vertex array bound, but its own is new and
        // so differs from boundArray, and it gets bound here.
        if (g.vertexArray != boundArray) {
            glBindVertexArray(g.vertexArray);
            boundArray = g.vertexArray;
        }
        const LitVariant variant = LitVariant::of(*b.material, shadows, fog, specular_);
        // Real indices start at 0, so the first batch always passes this test and current is set
        // before it is used.
        if (variant.index() != currentVariant) {
            current = &program(variant);
            currentVariant = variant.index();
            state = nullptr;  // material uniforms belong to the program
        }
        LitProgram& p = *current;
        if (!state || !sameBatchState(*state, *b.material)) {
            state = b.material;
            const TextureProperty& main = state->mainTexture();
            const TextureProperty& glow = state->emissionMap();
            // The unit is chosen before asking the cache, because a first-time upload binds its
            // texture to the active unit. On the shadow unit that would displace the shadow map;
            // here the next bind settles the unit anyway.
            glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
            glBindTexture(GL_TEXTURE_2D, cache.texture(main.texture.get()));
            glActiveTexture(GL_TEXTURE0 + kEmissionUnit);
            glBindTexture(GL_TEXTURE_2D, cache.texture(glow.texture.get()));
            glUniform4f(p.mainTexTransform, main.scale.x, main.scale.y, main.offset.x, main.offset.y);
            glUniform4f(p.emissionTexTransform, glow.scale.x, glow.scale.y, glow.offset.x, glow.offset.y);
            // Shininess is held at 1 or more, whatever the material says.
            glUniform2f(p.specular, state->specular, std::max(state->shininess, 1.0f));
            if (variant.water) {
                const Material::Water& w = state->water;
                glUniform2f(p.water, w.waveHeight, w.clearDepth);
                glUniform4f(p.deepColor, w.deepColor.r, w.deepColor.g, w.deepColor.b, w.deepColor.a);
            }
        }
        pointInstances(b.firstInstance);
        const SubMesh& s = g.submeshes[b.submesh];
        // The index offset is in bytes: a submesh that starts at index 36 begins 144 bytes into
        // the buffer.
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::size_t{s.firstIndex} * sizeof(std::uint32_t)),
            static_cast<GLsizei>(b.instanceCount));
        ++stats.drawCalls;
        ++stats.meshBatches;
        // Counts triangles over all instances: 36 indices drawn 10 times add 120.
        stats.triangles += static_cast<long>(s.indexCount / 3) * b.instanceCount;
    }
}

// Covers the screen with one triangle and gives the shader the camera's axes, scaled to reach the
// edges of the view, to build its view directions from. For a vertical field of view of 60 degrees
// tanV is about 0.577, and at an aspect of 16:9 the right axis is scaled by about 1.026.
void LitPasses::drawSky(const Camera& camera, float aspect, const Environment& env, RenderStats& stats) {
    const float tanV = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Quat q = camera.rotation.normalized();
    // Drawn at the far plane after the opaque meshes: only uncovered pixels pay for it.
    glEnable(GL_DEPTH_TEST);
    // Equal depths must pass, because the sky lies at the far plane, the same depth that a clear
    // to 1 leaves in uncovered pixels.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(sky_.id());
    const glm::vec3 forward = toGlm(q.forward()), right = toGlm(q.right()) * (tanV * aspect),
                    up = toGlm(q.up()) * tanV;
    const SkyUniforms& u = skyUniforms_;
    glUniform3fv(u.forward, 1, glm::value_ptr(forward));
    glUniform3fv(u.right, 1, glm::value_ptr(right));
    glUniform3fv(u.up, 1, glm::value_ptr(up));
    glUniform3fv(u.horizon, 1, glm::value_ptr(rgb(env.sky.horizon)));
    glUniform3fv(u.zenith, 1, glm::value_ptr(rgb(env.sky.zenith)));
    glUniform3fv(u.toLight, 1, glm::value_ptr(-toGlm(env.sun.direction.normalized())));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(rgb(env.sun.color, env.sun.intensity)));
    // The core profile refuses to draw without a vertex array bound, even when no attribute is
    // read.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

}  // namespace greenlight::render_detail
