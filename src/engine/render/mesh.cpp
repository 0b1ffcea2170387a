/*
 * Builds and checks triangle meshes on the CPU, then freezes them as shared, immutable Mesh
 * objects. MeshData is edited with append(), transform() and recalculateNormals(), which do not
 * check vertex indices; Mesh::create() runs validate() and throws on the first problem found. From
 * then on a mesh has at least one submesh and its coarser copies are sorted, which atPixels()
 * relies on to choose one by size on screen.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace greenlight {

namespace {

// Shared by all meshes and atomic, so meshes made on different threads still get distinct ids.
// Counting starts at 1.
std::atomic<std::uint64_t> nextMeshId{1};

}  // namespace

Bounds MeshData::bounds() const {
    if (positions.empty()) return {};
    // Starts from a real vertex: starting from zero would stretch the box to the origin.
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::between(lo, hi);
}

void MeshData::append(const MeshData& part, Vec3 offset, Quat rotation, std::size_t submesh) {
    if (submesh > submeshes.size()) {
        throw std::invalid_argument("MeshData::append: submesh " + std::to_string(submesh) +
                                    " skips past the " + std::to_string(submeshes.size()) + " there are");
    }
    // Triangles without a submesh become submesh 0 first; otherwise the ranges would not cover
    // them and validate() would fail.
    if (submeshes.empty() && !indices.empty()) {
        submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    }
    // Taken before any vertex is added, so that the part's index 0 still means the part's own
    // first vertex.
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        positions.push_back(rotation * part.positions[i] + offset);
        normals.push_back(i < part.normals.size() ? rotation * part.normals[i] : Vec3::up());
        uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
    }

    if (submesh == submeshes.size()) {
        submeshes.push_back({static_cast<std::uint32_t>(indices.size()), 0});
    }
    SubMesh& target = submeshes[submesh];
    const std::uint32_t insertAt = target.firstIndex + target.indexCount;
    std::vector<std::uint32_t> moved;
    moved.reserve(part.indices.size());
    for (std::uint32_t index : part.indices) moved.push_back(index + base);
    // Inserting at the target's end keeps the submeshes contiguous. With ranges {0, 6} and {6, 3},
    // adding 3 indices to submesh 0 puts them at 6 and leaves {0, 9} and {9, 3}.
    indices.insert(indices.begin() + insertAt, moved.begin(), moved.end());
    const auto added = static_cast<std::uint32_t>(moved.size());
    target.indexCount += added;
    for (std::size_t s = submesh + 1; s < submeshes.size(); ++s) submeshes[s].firstIndex += added;
}

void MeshData::transform(Vec3 offset, Quat rotation) {
    for (Vec3& p : positions) p = rotation * p + offset;
    for (Vec3& n : normals) n = rotation * n;
}

void MeshData::recalculateNormals() {
    normals.assign(positions.size(), Vec3::zero());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 a = positions[indices[t]];
        const Vec3 b = positions[indices[t + 1]];
        const Vec3 c = positions[indices[t + 2]];
        // Unnormalised: its length is twice the triangle's area, which is the weight.
        const Vec3 face = cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[t + k]] += face;
    }
    for (Vec3& n : normals) {
        n = n.normalized();
        // A vertex in no triangle, or whose faces cancel out, has no direction of its own.
        if (n == Vec3::zero()) n = Vec3::up();
    }
}

std::string MeshData::validate() const {
    if (normals.size() != positions.size()) {
        return "mesh has " + std::to_string(normals.size()) + " normals for " +
               std::to_string(positions.size()) + " positions";
    }
    if (uvs.size() != positions.size()) {
        return "mesh has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(positions.size()) +
               " positions";
    }
    if (indices.size() % 3 != 0) {
        return "mesh index count " + std::to_string(indices.size()) + " is not a whole number of triangles";
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= positions.size()) {
            return "mesh index " + std::to_string(i) + " refers to vertex " + std::to_string(indices[i]) +
                   " of " + std::to_string(positions.size());
        }
    }
    std::uint32_t expected = 0;
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        // Submeshes must follow one another without gaps or overlaps: after {0, 6} the next must
        // start at 6, so {9, 3} is rejected.
        if (submeshes[s].firstIndex != expected || submeshes[s].indexCount % 3 != 0) {
            return "mesh submesh " + std::to_string(s) + " does not continue where the previous one ended";
        }
        expected += submeshes[s].indexCount;
    }
    if (!submeshes.empty() && expected != indices.size()) {
        return "mesh submeshes cover " + std::to_string(expected) + " of " + std::to_string(indices.size()) +
               " indices";
    }
    return {};
}

MeshHandle Mesh::create(MeshData data, std::vector<CoarserMesh> coarser) {
    if (std::string problem = data.validate(); !problem.empty()) throw std::invalid_argument(problem);
    if (data.submeshes.empty())
        data.submeshes.push_back({0, static_cast<std::uint32_t>(data.indices.size())});
    for (const CoarserMesh& c : coarser) {
        if (!c.mesh || c.mesh->submeshCount() != data.submeshes.size()) {
            throw std::invalid_argument("a coarser copy of a mesh of " +
                                        std::to_string(data.submeshes.size()) + " submeshes has " +
                                        std::to_string(c.mesh ? c.mesh->submeshCount() : 0));
        }
    }
    // Largest threshold first, so that atPixels() can stop at the first one the radius reaches.
    std::sort(coarser.begin(), coarser.end(),
              [](const CoarserMesh& a, const CoarserMesh& b) { return a.belowPixels > b.belowPixels; });
    return std::make_shared<const Mesh>(Passkey{}, std::move(data), std::move(coarser));
}

// Members are initialised in declaration order and bounds_ reads data_, so data_ must stay
// declared before it. Relaxed ordering is enough for the id, which only has to be unique.
Mesh::Mesh(Passkey, MeshData data, std::vector<CoarserMesh> coarser)
    : data_(std::move(data)),
      bounds_(data_.bounds()),
      id_(nextMeshId.fetch_add(1, std::memory_order_relaxed)),
      coarser_(std::move(coarser)) {}

// With copies below 100 and 40 pixels, a radius of 120 gives this mesh, 60 the first copy and 30
// the second. A radius equal to a threshold keeps the finer mesh. The chosen copy is kept alive by
// coarser_, so the reference lasts as long as this mesh.
const Mesh& Mesh::atPixels(float radiusPixels) const {
    const Mesh* chosen = this;
    for (const CoarserMesh& c : coarser_) {
        if (radiusPixels >= c.belowPixels) break;
        chosen = c.mesh.get();
    }
    return *chosen;
}

}  // namespace greenlight
