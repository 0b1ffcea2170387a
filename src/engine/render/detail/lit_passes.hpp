#pragma once

// Inside the renderer only: the passes that draw meshes — the shadow map, the lit
// opaque and transparent batches — and the sky behind them.

#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/detail/batching.hpp"
#include "engine/render/detail/gl_program.hpp"
#include "engine/render/detail/gpu_cache.hpp"
#include "engine/render/detail/shadow_fit.hpp"
#include "engine/render/detail/shadow_reuse.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/renderer.hpp"

namespace greenlight::render_detail {

// Which compiled form of the lit program a draw needs: the frame decides shadows and
// fog, the material the highlight and the glow.
struct LitVariant {
    static constexpr int kCount = 2 * 3 * 2 * 2 * 2 * 2 * 2;

    bool shadows = false;
    FogMode fog = FogMode::Off;
    bool mainTexture = false;  // plain colours read no texture
    bool specular = false;
    bool emission = false;
    bool emissionMap = false;
    bool water = false;

    // `specular` false leaves every highlight out, whatever the material asks for.
    static LitVariant of(const Material& material, bool shadows, FogMode fog, bool specular);
    int index() const;
    std::string defines() const;
};

class LitPasses {
public:
    // `shadowMapSize` 0 turns shadows off; `softShadows` picks four filter taps over
    // one. Throws RenderError if a program or the shadow framebuffer cannot be made.
    LitPasses(int shadowMapSize, bool softShadows);
    ~LitPasses();
    LitPasses(const LitPasses&) = delete;
    LitPasses& operator=(const LitPasses&) = delete;

    int shadowMapSize() const { return shadowSize_; }
    // Remakes the map at another size (0: no shadows); the programs stay.
    void setShadowMapSize(int shadowMapSize);
    void setSpecular(bool on) { specular_ = on; }

    void uploadInstances(const std::vector<Instance>& instances);
    // Leaves the shadow framebuffer bound; the caller binds where to draw next.
    // Only `texels` of the map when given, which `casters` must be every caster reaching into.
    void drawShadowMap(const std::vector<MeshBatch>& casters, const ShadowFit& fit, const TexelRect* texels,
                       GpuCache& cache, RenderStats& stats);

    // What the lit programs share within a frame. `fit` null: no shadows this frame.
    struct FrameLight {
        glm::mat4 viewProjection;
        Vec3 cameraPosition;
        const Environment* environment;
        const ShadowFit* fit;
        float shadowDistance;
        float time;               // seconds, for the waves of water
        float nearClip, farClip;  // metres, to read the scene's depth back as distances
    };
    // Starts a frame; `light` and what it points to must outlive the frame's draws.
    void beginLit(const FrameLight& light);
    // Opaque batches with blending off, or transparent ones alpha-blended. Water reads
    // the scene's depth from `sceneDepth`, a depth texture of what was drawn before it
    // (0 when no batch is water).
    void drawBatches(const std::vector<MeshBatch>& batches, bool transparent, GpuCache& cache,
                     RenderStats& stats, GLuint sceneDepth = 0);
    void drawSky(const Camera& camera, float aspect, const Environment& env, RenderStats& stats);

private:
    struct LitProgram;
    // Compiled on first use; given this frame's uniforms on its first use in a frame.
    LitProgram& program(const LitVariant& variant);
    void pointInstances(std::uint32_t firstInstance) const;

    struct SkyUniforms {
        GLint forward, right, up, horizon, zenith, toLight, sunColor;
    };

    std::array<std::unique_ptr<LitProgram>, LitVariant::kCount> lit_;
    GlProgram shadow_;
    GlProgram sky_;
    SkyUniforms skyUniforms_{};
    GLint shadowLightViewProjection_ = -1;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    int shadowSize_ = 0;
    int shadowTexels_ = 0;         // per side of the texture as allocated (1 with shadows off)
    GLuint emptyVertexArray_ = 0;  // the sky's triangle comes from gl_VertexID alone
    FrameLight frame_{};
    long frameNumber_ = 0;
    bool softShadows_;
    bool specular_ = true;
};

}  // namespace greenlight::render_detail
