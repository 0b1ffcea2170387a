#pragma once

// Inside the renderer only: everything drawn unlit from geometry rebuilt each frame —
// trails and particles in the world, the developer overlay's lines, and the screen
// quads on top of it all.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/render/detail/gl_program.hpp"
#include "engine/render/detail/gpu_cache.hpp"
#include "engine/render/detail/stream_geometry.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen_draw_list.hpp"

namespace greenlight::render_detail {

class UnlitPasses {
public:
    UnlitPasses();
    ~UnlitPasses();
    UnlitPasses(const UnlitPasses&) = delete;
    UnlitPasses& operator=(const UnlitPasses&) = delete;

    void drawEffects(const DrawList& world, const Camera& camera, const glm::mat4& viewProjection,
                     const Fog& fog, GpuCache& cache, RenderStats& stats);
    void drawLines(const DebugDraw& overlay, const glm::mat4& viewProjection, RenderStats& stats);
    void drawScreen(const ScreenDrawList& screen, Viewport viewport, GpuCache& cache, RenderStats& stats);

private:
    // A run of streamed triangles drawn with one texture and blend mode.
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        const Texture* texture = nullptr;
        EffectBlend blend = EffectBlend::Alpha;
        bool liesOnSurface = false;  // flat trails: pulled toward the camera so they win over the road
    };

    // One compiled variant: fogged or not (FOG), when fogged whether fog dims an
    // additive colour instead of tinting it (ADDITIVE), and whether it reads a texture
    // (TEXTURED: not for plain colour, which skips the sampling per pixel).
    struct Program;
    // What the program of a pass is given: the matrix to clip space, and for fogged
    // passes the camera and the fog.
    struct PassView {
        glm::mat4 matrix;
        Vec3 cameraPosition;
        const Fog* fog;  // null: no fog
    };

    void beginGeometry();
    // Closes the triangles added since `firstIndex` into a range, joining the last one
    // when it draws the same way.
    void closeRange(std::size_t firstIndex, const Texture* texture, EffectBlend blend, bool liesOnSurface);
    // Compiles on first use, makes it current and gives it `view`.
    void use(const PassView& view, EffectBlend blend, bool textured);
    void beginBlending();
    void drawRanges(const PassView& view, GpuCache& cache, RenderStats& stats);

    static constexpr int kVariants = 3 * 2 * 2;
    std::array<std::unique_ptr<Program>, kVariants> programs_;
    StreamGeometry effects_, lines_, screen_;
    // Rebuilt every frame; kept so that their storage is reused.
    std::vector<EffectVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Range> ranges_;
};

}  // namespace greenlight::render_detail
