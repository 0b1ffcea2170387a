#pragma once

// Inside the renderer only: how much of the shadow map drawn in earlier frames still
// holds. The whole map is drawn again when the light's view of the world or the map's
// size changed; otherwise only the texels where casters moved, appeared or went away
// (a race's car and traffic under a map that keeps its place for many frames), and
// nothing at all in a still scene (a menu, the level selection, a paused race).

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/detail/batching.hpp"
#include "engine/render/detail/shadow_fit.hpp"

namespace greenlight::render_detail {

// Texels [x0, x1) × [y0, y1) of the map; empty when either side has no width.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
    bool overlaps(const TexelRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    void join(const TexelRect& o);
    bool operator==(const TexelRect&) const = default;
};

// What the map needs this frame.
struct ShadowUpdate {
    enum class Kind { None, Whole, Part };
    Kind kind = Kind::Whole;
    // Part: the texels to clear and draw again, and the casters that reach into them.
    TexelRect texels;
    const std::vector<MeshBatch>* casters = nullptr;
};

class ShadowReuse {
public:
    // Compares this frame's casters (`batches.shadow`) with those the map shows, and
    // from then on takes this frame's as what the map shows.
    ShadowUpdate update(const FrameBatches& batches, const ShadowFit& fit, int mapSize);
    // The map's contents are gone (remade, or shadows turned off).
    void forget() { valid_ = false; }

private:
    struct Shown {
        std::uint64_t mesh;          // mesh id
        std::uint32_t first, count;  // of its casters in models_ and texels_
        bool matched;
    };
    void keep(const FrameBatches& batches, const ShadowFit& fit, int mapSize);

    bool valid_ = false;
    int mapSize_ = 0;
    glm::mat4 lightViewProjection_{1.0f};
    // What the map shows, batch by batch in the frame's order, and each caster's model
    // and the texels it covers.
    std::vector<Shown> shown_;
    std::vector<glm::mat4> models_;
    std::vector<TexelRect> texels_;
    // Work space of one update, kept so that a steady scene allocates nothing.
    std::vector<TexelRect> frameTexels_;
    std::vector<MeshBatch> partCasters_;
    TexelRect dirty_;
};

// The texels of a `mapSize` map that `mesh` at `model` can cover, seen through
// `lightViewProjection`, with a texel to spare on each side.
TexelRect casterTexels(const Mesh& mesh, const glm::mat4& model, const glm::mat4& lightViewProjection,
                       int mapSize);

}  // namespace greenlight::render_detail
