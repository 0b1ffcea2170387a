#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/detail/batching.hpp"
#include "engine/render/detail/frame_target.hpp"
#include "engine/render/detail/gpu_cache.hpp"
#include "engine/render/detail/lit_passes.hpp"
#include "engine/render/detail/matrices.hpp"
#include "engine/render/detail/shadow_fit.hpp"
#include "engine/render/detail/unlit_passes.hpp"
#include "engine/render/draw_list.hpp"

namespace greenlight {

using namespace render_detail;

namespace {

constexpr int kSweepInterval = 120;  // frames between frees of unused GPU copies

// Mesa's software rasterisers name themselves in GL_RENDERER.
bool softwareRasterizer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("swrast") != std::string::npos;
}

bool softShadows(ShadowFilter filter) {
    if (filter == ShadowFilter::Automatic) return !softwareRasterizer();
    return filter == ShadowFilter::Soft;
}

void checkContext() {
    const int version = epoxy_gl_version();
    if (!epoxy_is_desktop_gl()) {
        if (version < 30) throw RenderError("the renderer needs OpenGL ES 3.0; the context is older");
    } else if (version < 33) {
        throw RenderError("the renderer needs OpenGL 3.3 core; the context offers " +
                          std::to_string(version / 10) + "." + std::to_string(version % 10));
    }
}

}  // namespace

struct Renderer::Impl {
    explicit Impl(RendererSettings s) : settings(s), lit(s.shadowMapSize, softShadows(s.shadowFilter)) {}

    RendererSettings settings;
    GpuCache cache;
    LitPasses lit;
    UnlitPasses unlit;
    FrameTarget target;
    FrameBatches batches;
    Material defaultMaterial;
    RenderStats stats;
    Viewport lastViewport;
    long frames = 0;
};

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

    const bool shadows = r.lit.shadowMapSize() > 0 && env.sun.castShadows && env.sun.shadowStrength > 0;
    ShadowFit fit;
    std::optional<Frustum> shadowVolume;
    if (shadows) {
        fit = fitShadow(camera, aspect, r.settings.shadowDistance, env.sun.direction, r.lit.shadowMapSize());
        shadowVolume.emplace(fit.lightViewProjection);
    }
    static const DrawList kNothing;
    const DrawList& world = frame.world ? *frame.world : kNothing;
    buildBatches(world, viewFrustum, shadowVolume ? &*shadowVolume : nullptr, camera.position,
                 r.defaultMaterial, r.batches);
    r.stats.meshesDrawn = r.batches.drawn;
    r.stats.meshesCulled = r.batches.culled;
    r.stats.shadowCasters = r.batches.shadowCasters;

    r.lit.uploadInstances(r.batches.instances);
    if (shadows) r.lit.drawShadowMap(r.batches.shadow, fit, r.cache, r.stats);

    r.target.bind(viewport.width, viewport.height);
    glViewport(0, 0, viewport.width, viewport.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(env.sky.horizon.r, env.sky.horizon.g, env.sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    r.lit.beginLit({viewProjection, camera.position, &env, shadows ? &fit : nullptr,
                    r.settings.shadowDistance, frame.time, camera.nearClip, camera.farClip});
    r.lit.drawBatches(r.batches.opaque, false, r.cache, r.stats);
    r.lit.drawSky(camera, aspect, env, r.stats);
    // Water shades by how deep the scene lies under it: the depth so far, copied.
    const GLuint sceneDepth = r.batches.water ? r.target.copyDepth() : 0;
    r.lit.drawBatches(r.batches.transparent, true, r.cache, r.stats, sceneDepth);
    r.unlit.drawEffects(world, camera, viewProjection, env.fog, r.cache, r.stats);
    if (frame.overlay) r.unlit.drawLines(*frame.overlay, viewProjection, r.cache, r.stats);
    if (frame.screen) r.unlit.drawScreen(*frame.screen, viewport, r.cache, r.stats);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    r.target.present();
    ++r.stats.drawCalls;
}

PixelImage Renderer::readFrame() const {
    if (impl_->target.framebuffer() == 0) return {};
    const Viewport v = impl_->lastViewport;
    PixelImage image(v.width, v.height);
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
