#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/detail/batching.hpp"
#include "engine/render/detail/frame_target.hpp"
#include "engine/render/detail/gpu_cache.hpp"
#include "engine/render/detail/lit_passes.hpp"
#include "engine/render/detail/matrices.hpp"
#include "engine/render/detail/shadow_fit.hpp"
#include "engine/render/detail/shadow_reuse.hpp"
#include "engine/render/detail/unlit_passes.hpp"
#include "engine/render/detail/upscale_pass.hpp"
#include "engine/render/draw_list.hpp"

namespace greenlight {

using namespace render_detail;

namespace {

constexpr int kSweepInterval = 120;  // frames between frees of unused GPU copies and buffers

// Mesa's software rasterisers name themselves in GL_RENDERER.
bool softwareRasterizer() {
    // glGetString can return null, which std::string must not be built from.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("swrast") != std::string::npos;
}

// Automatic queries GL, so this needs a current context; the other choices don't.
bool softShadows(ShadowFilter filter) {
    if (filter == ShadowFilter::Automatic) return !softwareRasterizer();
    return filter == ShadowFilter::Soft;
}

// Whether the window's own buffers have a depth buffer the 3D pass can test against.
bool windowHasDepth() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &bits);
    const bool asked = glGetError() == GL_NO_ERROR;  // a context without one may answer with an error
    return asked && bits > 0;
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

// Fog closes in on what the level leaves out beyond its draw distance, so far props
// fade out instead of vanishing.
Fog fogWithin(const Fog& fog, float drawDistance) {
    Fog near = fog;
    if (fog.mode == FogMode::Linear && fog.end > drawDistance) {
        near.start = fog.start * drawDistance / fog.end;
        near.end = drawDistance;
    } else if (fog.mode == FogMode::Exponential) {
        near.density = std::max(fog.density, 4.6f / drawDistance);  // 99 % fogged there
    }
    return near;
}

Viewport scaled(Viewport full, float scale) {
    if (scale >= 1.0f) return full;
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(full.width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(full.height) * scale)))};
}

}  // namespace

struct Renderer::Impl {
    Impl(RendererSettings s, bool cheapStart)
        : settings(s),
          governor(s.quality, s.automaticQuality,
                   cheapStart ? qualityLimits(s.quality).lowestRenderScale : 1.0f),
          lit(qualityLimits(s.quality).shadowMapSize, softShadows(s.shadowFilter)),
          windowDepth(windowHasDepth()) {
        applyQuality();
    }

    void applyQuality() {
        applied = governor.quality();
        limits = qualityLimits(applied);
        lit.setShadowMapSize(limits.shadowMapSize);
        lit.setSpecular(limits.specular);
        batches.drawnStates.clear();  // drawn with other programs: met anew
    }

    RendererSettings settings;
    QualityGovernor governor;
    Quality applied = Quality::High;
    QualityLimits limits{};
    GpuCache cache;
    LitPasses lit;
    UnlitPasses unlit;
    UpscalePass upscale;
    // The 3D pass, while it renders below the window's resolution or under water.
    FrameTarget sceneTarget;
    long sceneTargetUsed = 0;  // the frame that last drew into it
    // With keepFrame, the finished frame at the window's resolution: the 3D pass (drawn
    // here directly at full resolution) and the UI over it.
    FrameTarget screenTarget;
    FrameBatches batches;
    ShadowReuse shadowReuse;
    Material defaultMaterial;
    bool windowDepth;
    RenderStats stats;
    Viewport lastViewport;
    // What picks the programs besides the materials; a change makes every state new.
    std::pair<FogMode, bool> programChoice{FogMode::Off, false};
    long frames = 0;
};

Renderer::Renderer(RendererSettings settings) {
    checkContext();
    const bool cheapStart = settings.automaticQuality && softwareRasterizer();
    if (cheapStart) settings.quality = Quality::Low;
    impl_ = std::make_unique<Impl>(settings, cheapStart);
}

// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Renderer::~Renderer() = default;

// The reference points at live data: the next render() resets and refills it.
const RenderStats& Renderer::stats() const { return impl_->stats; }

Quality Renderer::quality() const { return impl_->governor.quality(); }

float Renderer::renderScale() const {
    return impl_->settings.dynamicResolution ? impl_->governor.renderScale() : 1.0f;
}

void Renderer::frameDone(double workSeconds, double budgetSeconds,
                         std::optional<QualityGovernor::ProcessorUse> processor) {
    Impl& r = *impl_;
    if (!r.settings.dynamicResolution && !r.settings.automaticQuality) return;
    r.governor.frameDone(workSeconds, budgetSeconds, processor);
    if (r.governor.quality() == r.applied) return;
    logDebug("render quality " + std::string(qualityName(r.governor.quality())) + ", was " +
             std::string(qualityName(r.applied)));
    r.applyQuality();
}

void Renderer::render(const RenderFrame& frame) {
    Impl& r = *impl_;
    r.stats = {};
    if (++r.frames % kSweepInterval == 0) {
        r.cache.sweep();
        // A machine that draws at full size keeps no second frame's worth of buffers.
        if (r.frames - r.sceneTargetUsed >= kSweepInterval) r.sceneTarget.release();
    }

    const Viewport viewport{std::max(frame.viewport.width, 1), std::max(frame.viewport.height, 1)};
    const Viewport scenePixels = scaled(viewport, renderScale());
    const bool upscaled = scenePixels.width != viewport.width || scenePixels.height != viewport.height;
    r.lastViewport = viewport;
    r.stats.scenePixels = scenePixels;
    r.stats.quality = r.governor.quality();
    const Camera& camera = frame.camera;
    Environment env = frame.environment;
    env.fog = fogWithin(env.fog, r.limits.drawDistance);
    const float aspect = viewport.aspect();
    const glm::mat4 viewProjection = projectionMatrix(camera, aspect) * viewMatrix(camera);
    const Frustum viewFrustum(viewProjection);

    const bool shadows = r.lit.shadowMapSize() > 0 && env.sun.castShadows && env.sun.shadowStrength > 0;
    const float shadowDistance = r.limits.shadowDistance;
    ShadowFit fit;
    std::optional<Frustum> shadowVolume;
    if (shadows) {
        fit = fitShadow(camera, aspect, shadowDistance, env.sun.direction, r.lit.shadowMapSize());
        shadowVolume.emplace(fit.lightViewProjection);
    }
    if (const std::pair choice{env.fog.mode, shadows}; choice != r.programChoice) {
        r.programChoice = choice;
        r.batches.drawnStates.clear();
    }
    DistanceCulling culling;
    // Without fog a far prop would vanish in plain sight.
    if (env.fog.mode != FogMode::Off) culling.drawDistance = r.limits.drawDistance;
    culling.smallestPixels = r.limits.smallestPixels;
    culling.pixelsPerMetre =
        static_cast<float>(viewport.height) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    static const DrawList kNothing;
    const DrawList& world = frame.world ? *frame.world : kNothing;
    buildBatches(world, viewFrustum, shadowVolume ? &*shadowVolume : nullptr, camera.position, culling,
                 r.defaultMaterial, r.batches);
    r.stats.meshesDrawn = r.batches.drawn;
    r.stats.meshesCulled = r.batches.culled;
    r.stats.shadowCasters = r.batches.shadowCasters;

    r.lit.uploadInstances(r.batches.instances);
    if (!shadows) {
        r.shadowReuse.forget();
    } else if (const ShadowUpdate update = r.shadowReuse.update(r.batches, fit, r.lit.shadowMapSize());
               update.kind != ShadowUpdate::Kind::None) {
        const bool part = update.kind == ShadowUpdate::Kind::Part;
        r.lit.drawShadowMap(part ? *update.casters : r.batches.shadow, fit, part ? &update.texels : nullptr,
                            r.cache, r.stats);
        r.stats.shadowMapDrawn = true;
    }

    // At the window's size the 3D pass draws straight into the window, which spares a
    // copy of every pixel, unless what it drew must be read: the depth under water, or a
    // frame kept for reading. Otherwise it goes into the renderer's own buffers, and the
    // finished frame, UI and all, into the window's unless it must stay readable.
    const bool kept = r.settings.keepFrame;
    const bool intoWindow = !upscaled && !kept && !r.batches.water && r.windowDepth;
    FrameTarget* sceneTarget = intoWindow ? nullptr : upscaled || !kept ? &r.sceneTarget : &r.screenTarget;
    if (sceneTarget)
        sceneTarget->bind(scenePixels, viewport);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (sceneTarget == &r.sceneTarget) r.sceneTargetUsed = r.frames;
    glViewport(0, 0, scenePixels.width, scenePixels.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(env.sky.horizon.r, env.sky.horizon.g, env.sky.horizon.b, 1.0f);
    // Only the corner drawn into: the rest of the buffers is never shown.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, scenePixels.width, scenePixels.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    r.lit.beginLit({viewProjection, camera.position, &env, shadows ? &fit : nullptr, shadowDistance,
                    frame.time, camera.nearClip, camera.farClip});
    r.lit.drawBatches(r.batches.opaque, false, r.cache, r.stats);
    RenderStats warming;  // draws that show nothing: only their calls are counted
    r.lit.drawBatches(r.batches.warmOpaque, false, r.cache, warming);
    r.lit.drawSky(camera, aspect, env, r.stats);
    // Water shades by how deep the scene lies under it: the depth so far, copied.
    const GLuint sceneDepth = r.batches.water ? sceneTarget->copyDepth() : 0;
    r.lit.drawBatches(r.batches.transparent, true, r.cache, r.stats, sceneDepth);
    r.lit.drawBatches(r.batches.warmTransparent, true, r.cache, warming, sceneDepth);
    r.stats.drawCalls += warming.drawCalls;
    r.unlit.drawEffects(world, camera, viewProjection, env.fog, r.cache, r.stats);
    if (frame.overlay) r.unlit.drawLines(*frame.overlay, viewProjection, r.stats);

    if (sceneTarget && sceneTarget != &r.screenTarget) {
        if (kept) r.screenTarget.bind(viewport);
        r.upscale.draw(*sceneTarget, kept ? r.screenTarget.framebuffer() : 0, viewport);
        ++r.stats.drawCalls;
    }
    if (frame.screen) r.unlit.drawScreen(*frame.screen, viewport, r.cache, r.stats);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    if (kept) {
        r.screenTarget.present();
        ++r.stats.drawCalls;
    }
}

PixelImage Renderer::readFrame() const {
    if (!impl_->settings.keepFrame || impl_->screenTarget.framebuffer() == 0) return {};
    const Viewport v = impl_->lastViewport;
    PixelImage image(v.width, v.height);
    std::vector<std::uint8_t> raw(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->screenTarget.framebuffer());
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
