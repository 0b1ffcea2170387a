#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/debug_draw.hpp"
#include "engine/render/detail/batching.hpp"
#include "engine/render/detail/frame_target.hpp"
#include "engine/render/detail/gl_program.hpp"
#include "engine/render/detail/gpu_cache.hpp"
#include "engine/render/detail/matrices.hpp"
#include "engine/render/detail/shaders.hpp"
#include "engine/render/detail/shadow_fit.hpp"
#include "engine/render/detail/stream_geometry.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/screen_draw_list.hpp"
#include "engine/render/trail.hpp"

namespace greenlight {

using namespace render_detail;

namespace {

constexpr int kSweepInterval = 120;  // frames between frees of unused GPU copies
constexpr GLint kMainTexUnit = 0, kEmissionUnit = 1, kShadowUnit = 2;

glm::vec3 rgb(Color c, float scale = 1.0f) { return glm::vec3(c.r, c.g, c.b) * scale; }

glm::vec4 fogParameters(const Fog& fog) {
    const float mode = fog.mode == FogMode::Linear ? 1.0f : fog.mode == FogMode::Exponential ? 2.0f : 0.0f;
    return {mode, fog.start, fog.end, fog.density};
}

// A run of streamed triangles drawn with one texture and blend mode.
struct EffectRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Texture* texture = nullptr;
    EffectBlend blend = EffectBlend::Alpha;
    bool liesOnSurface = false;  // trails: pulled toward the camera so they win over the road
};

void checkContext() {
    if (!epoxy_is_desktop_gl()) {
        if (epoxy_gl_version() < 30) throw RenderError("the renderer needs OpenGL ES 3.0; the context is older");
    } else if (epoxy_gl_version() < 33) {
        throw RenderError("the renderer needs OpenGL 3.3 core; the context offers " +
                          std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10));
    }
}

}  // namespace

struct Renderer::Impl {
    struct MeshUniforms {
        GLint viewProjection, mainTexTransform, emissionTexTransform, lightViewProjection, shadowNormalOffset, shadow,
            cameraPosition,
            toLight, lightColor, ambientSky, ambientGround, specular, emissionMapped, fogColor, fog;
    };
    struct UnlitUniforms {
        GLint matrix, cameraPosition, additive, fogColor, fog;
    };
    struct SkyUniforms {
        GLint forward, right, up, horizon, zenith, toLight, sunColor;
    };

    explicit Impl(RendererSettings s);
    ~Impl();

    void uploadInstances();
    void pointInstances(std::uint32_t firstInstance) const;
    void drawShadowMap(const ShadowFit& fit);
    void drawMeshBatches(const std::vector<MeshBatch>& batches);
    void drawSky(const Camera& camera, float aspect, const Environment& env);
    void drawEffects(const DrawList& world, const Camera& camera, const glm::mat4& viewProjection, const Environment& env);
    void drawOverlay(const DebugDraw& overlay, const glm::mat4& viewProjection);
    void drawScreen(const ScreenDrawList& screen, Viewport viewport);
    void drawRanges(const std::vector<EffectRange>& ranges);
    void useUnlit(const glm::mat4& matrix, Vec3 cameraPosition, const Fog* fog);

    RendererSettings settings;
    GpuCache cache;
    GlProgram meshProgram{"mesh", shaders::kMeshVertex, shaders::kMeshFragment};
    GlProgram shadowProgram{"shadow", shaders::kShadowVertex, shaders::kShadowFragment};
    GlProgram skyProgram{"sky", shaders::kSkyVertex, shaders::kSkyFragment};
    GlProgram unlitProgram{"unlit", shaders::kUnlitVertex, shaders::kUnlitFragment};
    MeshUniforms mesh{};
    UnlitUniforms unlit{};
    SkyUniforms sky{};
    GLint shadowLightViewProjection = -1;
    GLint unlitTexture = -1;

    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;  // bytes
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    int shadowSize = 0;  // 0: shadows off
    GLuint emptyVertexArray = 0;
    StreamGeometry effectGeometry, lineGeometry, screenGeometry;
    FrameTarget target;

    FrameBatches batches;
    std::vector<EffectVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<EffectRange> ranges;
    Material defaultMaterial;
    RenderStats stats;
    Viewport lastViewport;
    long frames = 0;
};

Renderer::Impl::Impl(RendererSettings s) : settings(s) {
    const GLuint p = meshProgram.id();
    mesh = {meshProgram.uniform("uViewProjection"), meshProgram.uniform("uMainTexTransform"),
            meshProgram.uniform("uEmissionTexTransform"), meshProgram.uniform("uLightViewProjection"),
            meshProgram.uniform("uShadowNormalOffset"), meshProgram.uniform("uShadow"), meshProgram.uniform("uCameraPosition"), meshProgram.uniform("uToLight"),
            meshProgram.uniform("uLightColor"), meshProgram.uniform("uAmbientSky"),
            meshProgram.uniform("uAmbientGround"), meshProgram.uniform("uSpecular"),
            meshProgram.uniform("uEmissionMapped"), meshProgram.uniform("uFogColor"), meshProgram.uniform("uFog")};
    glUseProgram(p);
    glUniform1i(meshProgram.uniform("uMainTex"), kMainTexUnit);
    glUniform1i(meshProgram.uniform("uEmissionMap"), kEmissionUnit);
    glUniform1i(meshProgram.uniform("uShadowMap"), kShadowUnit);

    unlit = {unlitProgram.uniform("uMatrix"), unlitProgram.uniform("uCameraPosition"),
             unlitProgram.uniform("uAdditive"), unlitProgram.uniform("uFogColor"), unlitProgram.uniform("uFog")};
    glUseProgram(unlitProgram.id());
    glUniform1i(unlitProgram.uniform("uTexture"), kMainTexUnit);

    sky = {skyProgram.uniform("uForward"), skyProgram.uniform("uRight"),   skyProgram.uniform("uUp"),
           skyProgram.uniform("uHorizon"), skyProgram.uniform("uZenith"), skyProgram.uniform("uToLight"),
           skyProgram.uniform("uSunColor")};
    shadowLightViewProjection = shadowProgram.uniform("uLightViewProjection");
    glUseProgram(0);

    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVertexArray);

    // The shadow sampler needs a depth texture bound even with shadows off; then it is
    // a single texel that the shader never reads.
    shadowSize = settings.shadowMapSize > 0 ? std::clamp(settings.shadowMapSize, 256, 4096) : 0;
    const int texels = std::max(shadowSize, 1);
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, texels, texels, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (shadowSize > 0) {
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            throw RenderError("the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")");
        }
    }
}

Renderer::Impl::~Impl() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteTextures(1, &shadowTexture);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
}

void Renderer::Impl::uploadInstances() {
    const std::size_t bytes = batches.instances.size() * sizeof(Instance);
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (bytes > instanceCapacity) instanceCapacity = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batches.instances.data());
}

void Renderer::Impl::pointInstances(std::uint32_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = firstInstance * sizeof(Instance);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(shaders::kModelColumn0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(shaders::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(shaders::kInstanceEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
}

void Renderer::Impl::drawShadowMap(const ShadowFit& fit) {
    // Not bound for sampling while it is drawn into: drivers treat that as a feedback
    // loop and may synchronise on every draw.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Only faces turned away from the light go into the map: a closed shape casts
    // through its far side, so its lit side never shadows itself, and the ground,
    // which faces the light and has nothing below it, costs no shadow fill at all.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram.id());
    glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(fit.lightViewProjection));
    for (const MeshBatch& b : batches.shadow) {
        const GpuMesh& g = cache.mesh(*b.mesh);
        glBindVertexArray(g.vertexArray);
        pointInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(g.indexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void Renderer::Impl::drawMeshBatches(const std::vector<MeshBatch>& list) {
    GLuint boundArray = 0;
    const Material* state = nullptr;
    for (const MeshBatch& b : list) {
        const GpuMesh& g = cache.mesh(*b.mesh);
        if (g.vertexArray != boundArray) {
            glBindVertexArray(g.vertexArray);
            boundArray = g.vertexArray;
        }
        if (!state || !sameBatchState(*state, *b.material)) {
            state = b.material;
            const TextureProperty& main = state->mainTexture();
            const TextureProperty& glow = state->emissionMap();
            glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
            glBindTexture(GL_TEXTURE_2D, cache.texture(main.texture.get()));
            glActiveTexture(GL_TEXTURE0 + kEmissionUnit);
            glBindTexture(GL_TEXTURE_2D, cache.texture(glow.texture.get()));
            glUniform4f(mesh.mainTexTransform, main.scale.x, main.scale.y, main.offset.x, main.offset.y);
            glUniform4f(mesh.emissionTexTransform, glow.scale.x, glow.scale.y, glow.offset.x, glow.offset.y);
            glUniform2f(mesh.specular, state->specular, std::max(state->shininess, 1.0f));
            glUniform1f(mesh.emissionMapped, glow.texture ? 1.0f : 0.0f);
        }
        pointInstances(b.firstInstance);
        const SubMesh& s = g.submeshes[b.submesh];
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(std::size_t{s.firstIndex} * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(b.instanceCount));
        ++stats.drawCalls;
        ++stats.meshBatches;
        stats.triangles += static_cast<long>(s.indexCount / 3) * b.instanceCount;
    }
}

void Renderer::Impl::drawSky(const Camera& camera, float aspect, const Environment& env) {
    const float tanV = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const Quat q = camera.rotation.normalized();
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram.id());
    const glm::vec3 forward = toGlm(q.forward()), right = toGlm(q.right()) * (tanV * aspect), up = toGlm(q.up()) * tanV;
    glUniform3fv(sky.forward, 1, glm::value_ptr(forward));
    glUniform3fv(sky.right, 1, glm::value_ptr(right));
    glUniform3fv(sky.up, 1, glm::value_ptr(up));
    glUniform3fv(sky.horizon, 1, glm::value_ptr(rgb(env.sky.horizon)));
    glUniform3fv(sky.zenith, 1, glm::value_ptr(rgb(env.sky.zenith)));
    glUniform3fv(sky.toLight, 1, glm::value_ptr(-toGlm(env.sun.direction.normalized())));
    glUniform3fv(sky.sunColor, 1, glm::value_ptr(rgb(env.sun.color, env.sun.intensity)));
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void Renderer::Impl::useUnlit(const glm::mat4& matrix, Vec3 cameraPosition, const Fog* fog) {
    glUseProgram(unlitProgram.id());
    glUniformMatrix4fv(unlit.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform3f(unlit.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    const glm::vec4 parameters = fog ? fogParameters(*fog) : glm::vec4(0);
    glUniform4fv(unlit.fog, 1, glm::value_ptr(parameters));
    if (fog) glUniform3fv(unlit.fogColor, 1, glm::value_ptr(rgb(fog->color)));
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
}

void Renderer::Impl::drawRanges(const std::vector<EffectRange>& list) {
    for (const EffectRange& r : list) {
        if (r.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, cache.texture(r.texture));
        const bool additive = r.blend == EffectBlend::Additive;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(unlit.additive, additive ? 1.0f : 0.0f);
        if (r.liesOnSurface) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t{r.firstIndex} * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::drawEffects(const DrawList& world, const Camera& camera, const glm::mat4& viewProjection,
                                 const Environment& env) {
    vertices.clear();
    indices.clear();
    ranges.clear();
    auto close = [&](const Texture* texture, EffectBlend blend, bool onSurface, std::size_t firstIndex) {
        const auto count = static_cast<std::uint32_t>(indices.size() - firstIndex);
        if (!ranges.empty() && ranges.back().texture == texture && ranges.back().blend == blend &&
            ranges.back().liesOnSurface == onSurface) {
            ranges.back().indexCount += count;
        } else {
            ranges.push_back({static_cast<std::uint32_t>(firstIndex), count, texture, blend, onSurface});
        }
    };
    for (const Trail* trail : world.trails()) {
        const std::size_t first = indices.size();
        trail->appendRibbon(camera.position, vertices, indices);
        close(trail->settings.texture.get(), trail->settings.blend,
              trail->settings.alignment == TrailAlignment::Flat, first);
    }
    const Quat q = camera.rotation.normalized();
    for (const ParticleEmitter* emitter : world.particles()) {
        const std::size_t first = indices.size();
        emitter->appendBillboards(q.right(), q.up(), vertices, indices);
        close(emitter->settings.texture.get(), emitter->settings.blend, false, first);
    }
    if (indices.empty()) return;

    effectGeometry.upload(vertices, indices);
    useUnlit(viewProjection, camera.position, &env.fog);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    drawRanges(ranges);
}

void Renderer::Impl::drawOverlay(const DebugDraw& overlay, const glm::mat4& viewProjection) {
    vertices.clear();
    for (const DebugLine& l : overlay.lines()) {
        vertices.push_back({l.from, {0, 0}, l.color});
        vertices.push_back({l.to, {0, 0}, l.color});
    }
    if (vertices.empty()) return;
    lineGeometry.upload(vertices, {});
    useUnlit(viewProjection, Vec3::zero(), nullptr);
    glUniform1f(unlit.additive, 0.0f);
    glBindTexture(GL_TEXTURE_2D, cache.texture(nullptr));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
}

void Renderer::Impl::drawScreen(const ScreenDrawList& screen, Viewport viewport) {
    vertices.clear();
    indices.clear();
    ranges.clear();
    for (const ScreenQuad& quad : screen.quads()) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            vertices.push_back({{quad.corners[k].x, quad.corners[k].y, 0}, quad.uvs[k], quad.color});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        if (!ranges.empty() && ranges.back().texture == quad.texture) {
            ranges.back().indexCount += 6;
        } else {
            ranges.push_back({static_cast<std::uint32_t>(indices.size() - 6), 6, quad.texture, EffectBlend::Alpha, false});
        }
    }
    if (indices.empty()) return;
    screenGeometry.upload(vertices, indices);
    // Pixels, origin top left, y down.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(viewport.width), static_cast<float>(viewport.height),
                                        0.0f, -1.0f, 1.0f);
    useUnlit(pixels, Vec3::zero(), nullptr);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    drawRanges(ranges);
}

Renderer::Renderer(RendererSettings settings) {
    checkContext();
    impl_ = std::make_unique<Impl>(settings);
}

Renderer::~Renderer() = default;

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::render(const RenderFrame& frame) {
    Impl& r = *impl_;
    r.stats = {};
    if (++r.frames % kSweepInterval == 0) r.cache.sweep();

    const Viewport viewport{std::max(frame.viewport.width, 1), std::max(frame.viewport.height, 1)};
    r.lastViewport = viewport;
    const Camera& camera = frame.camera;
    const Environment& env = frame.environment;
    const float aspect = viewport.aspect();
    const glm::mat4 viewProjection = projectionMatrix(camera, aspect) * viewMatrix(camera);
    const Frustum viewFrustum(viewProjection);

    const bool shadows = r.shadowSize > 0 && env.sun.castShadows && env.sun.shadowStrength > 0;
    ShadowFit fit;
    std::optional<Frustum> shadowVolume;
    if (shadows) {
        fit = fitShadow(camera, aspect, r.settings.shadowDistance, env.sun.direction, r.shadowSize);
        shadowVolume.emplace(fit.lightViewProjection);
    }
    static const DrawList kNothing;
    const DrawList& world = frame.world ? *frame.world : kNothing;
    buildBatches(world, viewFrustum, shadowVolume ? &*shadowVolume : nullptr, camera.position, r.defaultMaterial,
                 r.batches);
    r.stats.meshesDrawn = r.batches.drawn;
    r.stats.meshesCulled = r.batches.culled;
    r.stats.shadowCasters = r.batches.shadowCasters;
    r.uploadInstances();
    if (shadows) r.drawShadowMap(fit);

    r.target.bind(viewport.width, viewport.height);
    glViewport(0, 0, viewport.width, viewport.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(env.sky.horizon.r, env.sky.horizon.g, env.sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind so that cross(b − a, c − a) faces the viewer; in a left-handed world
    // seen through this projection that is clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    glUseProgram(r.meshProgram.id());
    glUniformMatrix4fv(r.mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(r.mesh.lightViewProjection, 1, GL_FALSE, glm::value_ptr(fit.lightViewProjection));
    // The normal offset of about one and a half texels keeps sloped surfaces free of acne.
    glUniform1f(r.mesh.shadowNormalOffset, fit.texelSize * 1.5f);
    glUniform3f(r.mesh.shadow, shadows ? std::clamp(env.sun.shadowStrength, 0.0f, 1.0f) : 0.0f,
                1.0f / static_cast<float>(std::max(r.shadowSize, 1)), r.settings.shadowDistance);
    glUniform3f(r.mesh.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    glUniform3fv(r.mesh.toLight, 1, glm::value_ptr(-toGlm(env.sun.direction.normalized())));
    glUniform3fv(r.mesh.lightColor, 1, glm::value_ptr(rgb(env.sun.color, env.sun.intensity)));
    glUniform3fv(r.mesh.ambientSky, 1, glm::value_ptr(rgb(env.ambientSky)));
    glUniform3fv(r.mesh.ambientGround, 1, glm::value_ptr(rgb(env.ambientGround)));
    glUniform3fv(r.mesh.fogColor, 1, glm::value_ptr(rgb(env.fog.color)));
    glUniform4fv(r.mesh.fog, 1, glm::value_ptr(fogParameters(env.fog)));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, r.shadowTexture);
    r.drawMeshBatches(r.batches.opaque);

    r.drawSky(camera, aspect, env);

    if (!r.batches.transparent.empty()) {
        glUseProgram(r.meshProgram.id());
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_LESS);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        r.drawMeshBatches(r.batches.transparent);
    }
    r.drawEffects(world, camera, viewProjection, env);
    if (frame.overlay) r.drawOverlay(*frame.overlay, viewProjection);
    if (frame.screen) r.drawScreen(*frame.screen, viewport);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    r.target.present();
    ++r.stats.drawCalls;
}

Image Renderer::readFrame() const {
    if (impl_->target.framebuffer() == 0) return {};
    const Viewport v = impl_->lastViewport;
    Image image(v.width, v.height);
    std::vector<std::uint8_t> raw(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->target.framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, v.width, v.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom to top; the frame is opaque whatever alpha blending left.
    const std::size_t rowBytes = static_cast<std::size_t>(v.width) * 4;
    for (int y = 0; y < v.height; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * rowBytes],
                    &raw[static_cast<std::size_t>(v.height - 1 - y) * rowBytes], rowBytes);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace greenlight
