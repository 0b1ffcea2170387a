#pragma once

// Geometry the renderer draws. MeshData is plain CPU arrays that any thread may build
// and edit; Mesh is the frozen, shared form handed to the renderer, which uploads it the
// first time it is drawn and frees the GPU copy once the last handle is gone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace greenlight {

// A range of the index list drawn with one material: submesh i is drawn with the
// renderer's material slot i.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangle lists. A triangle (a, b, c) is seen from the side that cross(b - a, c - a)
// points to, which the builders make the outside; the renderer culls the other side.
struct MeshData {
    std::vector<Vec3> positions;         // metres
    std::vector<Vec3> normals;           // unit length, one per position
    std::vector<Vec2> uvs;               // one per position; v = 0 is the image's bottom row
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<SubMesh> submeshes;      // contiguous, in order, covering all of `indices`

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // The zero box when there are no vertices.
    Bounds bounds() const;

    // Adds `part`, turned by `rotation` and then moved by `offset`, to submesh `submesh`:
    // an existing one, or the next new one when it equals submeshes.size(). This is how
    // a lamp gets its housing in slot 0 and its lens in slot 1.
    void append(const MeshData& part, Vec3 offset = {}, Quat rotation = Quat::identity(),
                std::size_t submesh = 0);
    // Turns every vertex and normal by `rotation`, then moves it by `offset`.
    void transform(Vec3 offset, Quat rotation);
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void recalculateNormals();
    // Empty when the arrays agree with each other; otherwise what is wrong, in words.
    std::string validate() const;
};

class Mesh;
using MeshHandle = std::shared_ptr<const Mesh>;

// A copy of a mesh with fewer triangles that looks the same while the mesh's bounding
// sphere covers less than `belowPixels` of radius on screen.
struct CoarserMesh {
    MeshHandle mesh;
    float belowPixels = 0;
};

// Immutable geometry shared by everything that draws it. Creating one touches no GPU
// state, so scene loading may build meshes on a background thread.
class Mesh : public std::enable_shared_from_this<Mesh> {
    struct Passkey {};

public:
    // Throws std::invalid_argument with validate()'s message when the data is
    // inconsistent, or when a coarser copy has other submeshes (their materials would
    // not match). Data without submeshes gets one covering every index.
    static MeshHandle create(MeshData data, std::vector<CoarserMesh> coarser = {});

    Mesh(Passkey, MeshData data, std::vector<CoarserMesh> coarser);

    const MeshData& data() const { return data_; }
    const Bounds& bounds() const { return bounds_; }
    std::size_t submeshCount() const { return data_.submeshes.size(); }
    // Unique for the life of the process; never reused.
    std::uint64_t id() const { return id_; }
    // What to draw while the bounding sphere covers `radiusPixels`: the coarsest copy
    // that still looks the same there, or this mesh.
    const Mesh& atPixels(float radiusPixels) const;
    // Coarsest last.
    const std::vector<CoarserMesh>& coarser() const { return coarser_; }

private:
    MeshData data_;
    Bounds bounds_;
    std::uint64_t id_;
    std::vector<CoarserMesh> coarser_;
};

}  // namespace greenlight
