#pragma once

// What one frame draws in the world, refilled by the caller every frame. The list
// holds pointers: everything added must stay alive and unchanged until the renderer's
// render() returns. clear() keeps the storage, so a steady scene allocates nothing.

#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace greenlight {

class Trail;
class ParticleEmitter;

// Where a mesh is drawn: scaled in its own axes, then turned, then moved.
struct DrawTransform {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale = Vec3::one();
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    // Slot i colours submesh i; submeshes past the last slot use the last slot, and
    // with no slots at all the mesh is drawn plain white.
    std::span<const Material> materials;
    DrawTransform transform;
    bool castShadows = true;
};

class DrawList {
public:
    void addMesh(const Mesh& mesh, std::span<const Material> materials, const DrawTransform& transform,
                 bool castShadows = true) {
        meshes_.push_back({&mesh, materials, transform, castShadows});
    }
    void addTrail(const Trail& trail) { trails_.push_back(&trail); }
    void addParticles(const ParticleEmitter& emitter) { particles_.push_back(&emitter); }

    void clear() {
        meshes_.clear();
        trails_.clear();
        particles_.clear();
    }

    std::span<const MeshDraw> meshes() const { return meshes_; }
    std::span<const Trail* const> trails() const { return trails_; }
    std::span<const ParticleEmitter* const> particles() const { return particles_; }

private:
    std::vector<MeshDraw> meshes_;
    std::vector<const Trail*> trails_;
    std::vector<const ParticleEmitter*> particles_;
};

}  // namespace greenlight
