/*
 * Gathers each pass's trails, particles, lines or quads into one shared set of CPU vertices and
 * indices, uploads it and draws it unlit. Every pass starts with beginGeometry() and returns early
 * when nothing was added. Indexed passes close a range after each item, and drawRanges() then
 * makes one draw call per non-empty range. The upload must come before the draw, since it leaves
 * bound the vertex array that the draw reads. Blending stays on and depth writes stay off
 * afterwards.
 */
#include "engine/render/detail/unlit_passes.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/detail/gl_helpers.hpp"
#include "engine/render/detail/shaders.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/trail.hpp"

namespace greenlight::render_detail {

struct UnlitPasses::Program {
    Program(int fog, bool additive, bool textured)
        : program("unlit",
                  "#define FOG " + std::to_string(fog) + "\n#define ADDITIVE " +
                      std::to_string(additive ? 1 : 0) + "\n#define TEXTURED " +
                      std::to_string(textured ? 1 : 0) + "\n",
                  shaders::kUnlitVertex, shaders::kUnlitFragment),
          matrix(program.uniform("uMatrix")),
          cameraPosition(program.uniform("uCameraPosition")),
          fogColor(program.uniform("uFogColor")),
          fog(program.uniform("uFog")) {
        // The sampler's texture unit is stored in the program object, so it is set once here and
        // not on every use(). glUniform1i acts on the current program, hence glUseProgram first.
        glUseProgram(program.id());
        glUniform1i(program.uniform("uTexture"), kMainTexUnit);
    }

    GlProgram program;
    GLint matrix, cameraPosition, fogColor, fog;
};

UnlitPasses::UnlitPasses() = default;
UnlitPasses::~UnlitPasses() = default;

void UnlitPasses::beginGeometry() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
}

// Joining works because each item's indices are closed before the next item's are appended, so the
// last range ends exactly at firstIndex. Two quads in a row with the same texture give one range
// of 12 indices and one draw call. Only the last range is compared: merging across others would
// change what blends over what.
void UnlitPasses::closeRange(std::size_t firstIndex, const Texture* texture, EffectBlend blend,
                             bool liesOnSurface) {
    const auto count = static_cast<std::uint32_t>(indices_.size() - firstIndex);
    if (!ranges_.empty() && ranges_.back().texture == texture && ranges_.back().blend == blend &&
        ranges_.back().liesOnSurface == liesOnSurface) {
        ranges_.back().indexCount += count;
    } else {
        ranges_.push_back({static_cast<std::uint32_t>(firstIndex), count, texture, blend, liesOnSurface});
    }
}

void UnlitPasses::use(const PassView& view, EffectBlend blend, bool textured) {
    const int fog = view.fog ? fogDefine(view.fog->mode) : 0;
    // Without fog, additive and alpha colours are treated alike.
    const bool additive = fog != 0 && blend == EffectBlend::Additive;
    // Packs the three choices into one index: fog 2, additive and textured give (2 * 2 + 1) * 2 +
    // 1 = 11, the last of the 12 slots. fogDefine() must therefore stay within 0 to 2.
    std::unique_ptr<Program>& slot =
        programs_[static_cast<std::size_t>((fog * 2 + (additive ? 1 : 0)) * 2 + (textured ? 1 : 0))];
    if (!slot) slot = std::make_unique<Program>(fog, additive, textured);
    const Program& p = *slot;
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.matrix, 1, GL_FALSE, glm::value_ptr(view.matrix));
    if (fog != 0) {
        glUniform3f(p.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        glUniform3fv(p.fogColor, 1, glm::value_ptr(rgb(view.fog->color)));
        glUniform3fv(p.fog, 1, glm::value_ptr(fogParameters(*view.fog)));
    }
}

// Depth writes go off so that translucent triangles do not hide one another, and culling so that
// both faces show. Neither is restored here: a later pass that writes or clears depth must set the
// mask itself.
void UnlitPasses::beginBlending() {
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

void UnlitPasses::drawRanges(const PassView& view, GpuCache& cache, RenderStats& stats) {
    beginBlending();
    bool first = true;
    EffectBlend blend = EffectBlend::Alpha;
    bool textured = false;
    for (const Range& r : ranges_) {
        if (r.indexCount == 0) continue;
        const bool wantsTexture = r.texture != nullptr;
        // `first` forces a program for the first range drawn, whatever blend and textured start
        // as. The blend function must follow the mode even without fog, where use() picks the same
        // program for both modes.
        if (first || r.blend != blend || wantsTexture != textured) {
            use(view, r.blend, wantsTexture);
            blend = r.blend;
            textured = wantsTexture;
            first = false;
            glBlendFunc(GL_SRC_ALPHA, blend == EffectBlend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        if (textured) glBindTexture(GL_TEXTURE_2D, cache.texture(r.texture));
        if (r.liesOnSurface) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::size_t{r.firstIndex} * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    // Left on, the offset would shift the depth of whatever filled triangles are drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void UnlitPasses::drawEffects(const DrawList& world, const Camera& camera, const glm::mat4& viewProjection,
                              const Fog& fog, GpuCache& cache, RenderStats& stats) {
    beginGeometry();
    for (const Trail* trail : world.trails()) {
        const std::size_t first = indices_.size();
        trail->appendRibbon(camera.position, vertices_, indices_);
        closeRange(first, trail->settings.texture.get(), trail->settings.blend,
                   trail->settings.alignment == TrailAlignment::Flat);
    }
    // Normalised so that the axes taken from it do not scale the billboards.
    const Quat q = camera.rotation.normalized();
    for (const ParticleEmitter* emitter : world.particles()) {
        const std::size_t first = indices_.size();
        emitter->appendBillboards(q.right(), q.up(), vertices_, indices_);
        closeRange(first, emitter->settings.texture.get(), emitter->settings.blend, false);
    }
    if (indices_.empty()) return;
    effects_.upload(vertices_, indices_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    drawRanges({viewProjection, camera.position, &fog}, cache, stats);
}

void UnlitPasses::drawLines(const DebugDraw& overlay, const glm::mat4& viewProjection, RenderStats& stats) {
    beginGeometry();
    for (const DebugLine& l : overlay.lines()) {
        vertices_.push_back({l.from, {0, 0}, l.color});
        vertices_.push_back({l.to, {0, 0}, l.color});
    }
    if (vertices_.empty()) return;
    // No indices: each pair of vertices is one line, drawn with glDrawArrays and without ranges.
    lines_.upload(vertices_, {});
    beginBlending();
    use({viewProjection, Vec3::zero(), nullptr}, EffectBlend::Alpha, false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
}

void UnlitPasses::drawScreen(const ScreenDrawList& screen, Viewport viewport, GpuCache& cache,
                             RenderStats& stats) {
    beginGeometry();
    for (const ScreenQuad& quad : screen.quads()) {
        const std::size_t first = indices_.size();
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            vertices_.push_back({{quad.corners[k].x, quad.corners[k].y, 0}, quad.uvs[k], quad.color});
        }
        // Splits the quad along the diagonal from corner 0 to corner 2, so the corners must run
        // around its edge in order. The second quad has base 4 and adds 4, 5, 6, 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        closeRange(first, quad.texture, EffectBlend::Alpha, false);
    }
    if (indices_.empty()) return;
    screen_.upload(vertices_, indices_);
    // Pixels, origin top left, y down.
    const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(viewport.width),
                                        static_cast<float>(viewport.height), 0.0f, -1.0f, 1.0f);
    // Quads cover one another in list order, the last on top, not by depth.
    glDisable(GL_DEPTH_TEST);
    drawRanges({pixels, Vec3::zero(), nullptr}, cache, stats);
}

}  // namespace greenlight::render_detail
