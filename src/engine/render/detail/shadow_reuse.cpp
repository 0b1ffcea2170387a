#include "engine/render/detail/shadow_reuse.hpp"

#include <algorithm>

namespace greenlight::render_detail {
namespace {

bool sameCasters(const FrameBatches& frame,
                 const std::vector<std::pair<std::uint64_t, std::uint32_t>>& batches,
                 const std::vector<glm::mat4>& models) {
    if (frame.shadow.size() != batches.size()) return false;
    std::size_t model = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const MeshBatch& b = frame.shadow[i];
        if (b.mesh->id() != batches[i].first || b.instanceCount != batches[i].second) return false;
        for (std::uint32_t k = 0; k < b.instanceCount; ++k)
            if (frame.instances[b.firstInstance + k].model != models[model++]) return false;
    }
    return true;
}

}  // namespace

bool ShadowReuse::needsDrawing(const FrameBatches& batches, const ShadowFit& fit, int mapSize) {
    if (valid_ && mapSize == mapSize_ && fit.lightViewProjection == lightViewProjection_ &&
        static_cast<std::size_t>(batches.shadowCasters) == models_.size() &&
        sameCasters(batches, batches_, models_))
        return false;
    valid_ = true;
    mapSize_ = mapSize;
    lightViewProjection_ = fit.lightViewProjection;
    batches_.clear();
    models_.clear();
    for (const MeshBatch& b : batches.shadow) {
        batches_.emplace_back(b.mesh->id(), b.instanceCount);
        for (std::uint32_t k = 0; k < b.instanceCount; ++k)
            models_.push_back(batches.instances[b.firstInstance + k].model);
    }
    return true;
}

}  // namespace greenlight::render_detail
