#pragma once

// Inside the renderer only: turns a frame's mesh draws into instanced batches. No GL
// here; the renderer uploads `instances` once and draws each batch from its range.
// Opaque draws are grouped by texture, mesh and submesh so that many copies of one
// thing (coins, trees, barriers) become one draw call, and the groups go nearest
// first; transparent ones are drawn one by one from far to near.

#include <cstdint>
#include <glm/glm.hpp>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/material.hpp"

namespace greenlight::render_detail {

class Frustum;

// One instance as the vertex shader reads it: model matrix columns, surface colour,
// and the emission colour (black while "_EMISSION" is off).
struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

inline constexpr std::uint32_t kWholeMesh = 0xffffffffu;

struct MeshBatch {
    const Mesh* mesh = nullptr;
    std::uint32_t submesh = kWholeMesh;  // kWholeMesh: every index (shadow batches)
    const Material* material = nullptr;  // for textures and specular; null in shadow batches
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    float nearest = 0;  // metres from the camera to the nearest instance's centre
};

struct FrameBatches {
    std::vector<Instance> instances;
    std::vector<MeshBatch> opaque;       // nearest first
    std::vector<MeshBatch> transparent;  // far to near
    bool water = false;                  // a transparent batch is water, which reads the depth
    std::vector<MeshBatch> shadow;
    // One draw for each way of drawing (textures, specular, emission, water, blending)
    // met for the first time in a draw left out of the frame. A software rasteriser
    // builds its code for each such state the first time it is drawn with it, tens of
    // milliseconds on a weak machine; a level's first frame gives it every state its
    // props use, instead of a late frame mid-race when a new kind of prop comes into
    // view. Their one instance has no size: nothing reaches the screen.
    std::vector<MeshBatch> warmOpaque, warmTransparent;
    int culled = 0;
    int drawn = 0;
    int shadowCasters = 0;

    // Work space, kept between frames so that a steady scene allocates nothing.
    struct Candidate {
        const MeshDraw* draw;
        const Mesh* mesh;  // the draw's mesh, or a coarser copy of it for its size on screen
        std::uint32_t submesh;
        const Material* material;
        float distance;  // from the camera, for ordering
    };
    std::vector<Candidate> candidates;
    struct Caster {
        const MeshDraw* draw;
        const Mesh* mesh;
    };
    std::vector<Caster> casters;
    std::vector<const MeshDraw*> leftOut;
    // The states drawn so far, kept for the renderer's life: main texture, emission
    // map, specular, emission, water, transparent.
    using State = std::tuple<std::uint64_t, std::uint64_t, bool, bool, bool, bool>;
    std::set<State> drawnStates;
};

// Whether two materials can share one instanced draw: they may differ only in their
// colours, which travel with each instance (water's deep colour is no instance colour).
bool sameBatchState(const Material& a, const Material& b);

// Which draws are too far or too small on screen to be worth drawing; the pixels a draw
// covers also pick the coarsest copy of its mesh that looks the same there.
struct DistanceCulling {
    float drawDistance = 1.0e6f;  // metres from the camera to a draw's bounding sphere
    float smallestPixels = 0;     // a draw whose sphere's radius covers fewer pixels is skipped
    float pixelsPerMetre = 0;     // at one metre ahead: the viewport's height / (2 tan(fov / 2))
};
// `shadowVolume` null: no shadow batches. `defaultMaterial` colours draws without slots.
void buildBatches(const DrawList& list, const Frustum& view, const Frustum* shadowVolume, Vec3 cameraPosition,
                  const DistanceCulling& culling, const Material& defaultMaterial, FrameBatches& out);

}  // namespace greenlight::render_detail
