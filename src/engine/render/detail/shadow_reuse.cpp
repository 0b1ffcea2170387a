/*
 * Finds the least of a kept shadow map that must be redrawn, by comparing this frame's casters
 * with a record of those it shows. update() turns each caster's box into a texel rectangle, joins
 * those that changed, and answers with nothing, a part or the whole map; keep() then replaces the
 * record on either redraw. The record moves on before anything is drawn, so the caller must carry
 * out the answer or call forget(). The caster list it points to holds only until the next update.
 */
#include "engine/render/detail/shadow_reuse.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/matrices.hpp"
#include "engine/render/mesh.hpp"

namespace greenlight::render_detail {
namespace {

// A part past this share of the map is drawn whole: finding what reaches into it would
// cost about what it saves.
constexpr double kMostPartShare = 0.5;

}  // namespace

void TexelRect::join(const TexelRect& o) {
    // Joining an empty rectangle by its corners would stretch the result: a default one would pull
    // [10, 20) out to [0, 20).
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

TexelRect casterTexels(const Mesh& mesh, const glm::mat4& model, const glm::mat4& lightViewProjection,
                       int mapSize) {
    const Bounds local = mesh.bounds();
    const glm::mat4 toMap = lightViewProjection * model;
    glm::vec2 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const glm::vec4 clip = toMap * glm::vec4(toGlm(local.center) + sign * toGlm(local.extents), 1);
        // For example, clip x = 0.5 on a map of 1024 is texel (0.25 + 0.5) * 1024 = 768.
        const glm::vec2 texel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * static_cast<float>(mapSize);
        low = glm::min(low, texel);
        high = glm::max(high, texel);
    }
    auto clamped = [&](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(mapSize)));
    };
    // Clamping before the cast keeps far-off values within int. A caster wholly beside the map
    // gets both edges clamped to the same side, so its rectangle is empty.
    return {clamped(std::floor(low.x) - 1), clamped(std::floor(low.y) - 1), clamped(std::ceil(high.x) + 1),
            clamped(std::ceil(high.y) + 1)};
}

ShadowUpdate ShadowReuse::update(const FrameBatches& batches, const ShadowFit& fit, int mapSize) {
    frameTexels_.clear();
    for (const MeshBatch& b : batches.shadow)
        for (std::uint32_t k = 0; k < b.instanceCount; ++k)
            frameTexels_.push_back(casterTexels(*b.mesh, batches.instances[b.firstInstance + k].model,
                                                fit.lightViewProjection, mapSize));
    // Exact comparison works because fitShadow snaps its centre, so small camera moves give the
    // same matrix.
    if (!valid_ || mapSize != mapSize_ || fit.lightViewProjection != lightViewProjection_) {
        keep(batches, fit, mapSize);
        return {ShadowUpdate::Kind::Whole, {}, nullptr};
    }

    // Each batch is met with the one of the same mesh the map shows, caster by caster:
    // one that moved leaves where it was and covers where it is.
    dirty_ = {};
    auto leftFrom = [&](std::uint32_t first, std::uint32_t end) {
        for (std::uint32_t i = first; i < end; ++i) dirty_.join(texels_[i]);
    };
    for (Shown& s : shown_) s.matched = false;
    std::size_t at = 0;  // this frame's casters before the batch
    for (const MeshBatch& b : batches.shadow) {
        auto old = std::find_if(shown_.begin(), shown_.end(),
                                [&](const Shown& s) { return !s.matched && s.mesh == b.mesh->id(); });
        // With five casters before and three now, three are compared and the last two count as
        // gone. Pairing is by position, so a reordered batch redraws more than needed but leaves
        // nothing stale.
        const std::uint32_t common = old == shown_.end() ? 0 : std::min(old->count, b.instanceCount);
        for (std::uint32_t k = 0; k < common; ++k) {
            if (batches.instances[b.firstInstance + k].model == models_[old->first + k]) continue;
            dirty_.join(texels_[old->first + k]);
            dirty_.join(frameTexels_[at + k]);
        }
        for (std::uint32_t k = common; k < b.instanceCount; ++k) dirty_.join(frameTexels_[at + k]);
        if (old != shown_.end()) {
            old->matched = true;
            leftFrom(old->first + common, old->first + old->count);
        }
        at += b.instanceCount;
    }
    for (const Shown& s : shown_)
        if (!s.matched) leftFrom(s.first, s.first + s.count);

    // Casters that moved entirely outside the map also end here; the old record still describes
    // the map.
    if (dirty_.empty()) return {ShadowUpdate::Kind::None, {}, nullptr};
    // The dirty area is one box, so two small movers in opposite corners can already force a whole
    // redraw.
    if (static_cast<double>(dirty_.area()) > kMostPartShare * mapSize * mapSize) {
        keep(batches, fit, mapSize);
        return {ShadowUpdate::Kind::Whole, {}, nullptr};
    }
    // Only the casters that reach into those texels, as runs of a batch's instances.
    partCasters_.clear();
    at = 0;
    for (const MeshBatch& b : batches.shadow) {
        for (std::uint32_t k = 0; k < b.instanceCount; ++k) {
            if (!frameTexels_[at + k].overlaps(dirty_)) continue;
            const std::uint32_t instance = b.firstInstance + k;
            // Neighbouring instances share a draw: 4, 5 and 7 become a run of two and a run of
            // one.
            if (!partCasters_.empty() && partCasters_.back().mesh == b.mesh &&
                partCasters_.back().firstInstance + partCasters_.back().instanceCount == instance) {
                ++partCasters_.back().instanceCount;
                continue;
            }
            MeshBatch run = b;
            run.firstInstance = instance;
            run.instanceCount = 1;
            partCasters_.push_back(run);
        }
        at += b.instanceCount;
    }
    // This must follow the loop above, because keep() swaps frameTexels_ away.
    keep(batches, fit, mapSize);
    return {ShadowUpdate::Kind::Part, dirty_, &partCasters_};
}

void ShadowReuse::keep(const FrameBatches& batches, const ShadowFit& fit, int mapSize) {
    valid_ = true;
    mapSize_ = mapSize;
    lightViewProjection_ = fit.lightViewProjection;
    shown_.clear();
    models_.clear();
    for (const MeshBatch& b : batches.shadow) {
        shown_.push_back({b.mesh->id(), static_cast<std::uint32_t>(models_.size()), b.instanceCount, false});
        for (std::uint32_t k = 0; k < b.instanceCount; ++k)
            models_.push_back(batches.instances[b.firstInstance + k].model);
    }
    // Both lists follow batch order, so one index finds a caster's model and its texels. Swapping
    // keeps both buffers' memory for the next frame.
    texels_.swap(frameTexels_);
}

}  // namespace greenlight::render_detail
