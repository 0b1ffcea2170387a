#include "engine/render/mesh_shapes.hpp"

#include <algorithm>

namespace greenlight {

namespace {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// A (cols + 1) × (rows + 1) sheet of vertices. Seen from the side the sheet faces,
// columns run to the right and rows upward, so each cell (bl, br, tr, tl) becomes the
// triangles (bl, tl, tr) and (bl, tr, br). Cells that collapse at a pole drop their
// zero-area triangle.
template <class VertexAt>
void appendGrid(MeshData& mesh, int cols, int rows, VertexAt vertexAt) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            Vertex v = vertexAt(c, r);
            mesh.positions.push_back(v.position);
            mesh.normals.push_back(v.normal);
            mesh.uvs.push_back(v.uv);
        }
    }
    auto at = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * (cols + 1) + c); };
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = mesh.positions[a];
        if (cross(mesh.positions[b] - pa, mesh.positions[c] - pa).sqrLength() < 1e-14f) return;
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto bl = at(c, r), br = at(c + 1, r), tr = at(c + 1, r + 1), tl = at(c, r + 1);
            triangle(bl, tl, tr);
            triangle(bl, tr, br);
        }
    }
}

void finishSingleSubmesh(MeshData& mesh) {
    mesh.submeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};
}

// Shapes are built around y; this turns y onto the requested axis.
Quat rotationFromY(Axis axis) {
    switch (axis) {
        case Axis::X:
            return Quat::angleAxis(-90.0f, Vec3::forward());
        case Axis::Z:
            return Quat::angleAxis(90.0f, Vec3::right());
        case Axis::Y:
            break;
    }
    return Quat::identity();
}

// Direction at angle `a` radians around y: increasing angles move to the right of a
// viewer outside the shape, which keeps the grid's winding facing out.
Vec3 around(float a) { return {std::cos(a), 0.0f, std::sin(a)}; }

}  // namespace

MeshData boxMesh(Vec3 size) {
    MeshData mesh;
    const Vec3 half = size * 0.5f;
    struct Face {
        Vec3 normal, up;
    };
    const Face faces[] = {
        {Vec3::right(), Vec3::up()},     {-Vec3::right(), Vec3::up()},  {Vec3::up(), Vec3::forward()},
        {Vec3::down(), Vec3::forward()}, {Vec3::forward(), Vec3::up()}, {-Vec3::forward(), Vec3::up()},
    };
    auto extent = [&](Vec3 axis) { return std::fabs(dot(axis, half)); };
    for (const Face& f : faces) {
        // Seen from outside, looking against the normal: right = cross(normal, up).
        const Vec3 right = cross(f.normal, f.up);
        const Vec3 centre = f.normal * extent(f.normal);
        const Vec3 du = right * extent(right), dv = f.up * extent(f.up);
        appendGrid(mesh, 1, 1, [&](int c, int r) {
            const float u = static_cast<float>(c), v = static_cast<float>(r);
            return Vertex{centre + du * (u * 2 - 1) + dv * (v * 2 - 1), f.normal, {u, v}};
        });
    }
    finishSingleSubmesh(mesh);
    return mesh;
}

MeshData cylinderMesh(float radius, float height, Axis axis, int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const float half = height * 0.5f;
    const float step = 2 * kPi / static_cast<float>(segments);
    appendGrid(mesh, segments, 1, [&](int c, int r) {
        const Vec3 dir = around(static_cast<float>(c) * step);
        return Vertex{dir * radius + Vec3{0, r == 0 ? -half : half, 0},
                      dir,
                      {static_cast<float>(c) / static_cast<float>(segments), static_cast<float>(r)}};
    });

    for (float side : {1.0f, -1.0f}) {
        const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
        const Vec3 normal{0, side, 0};
        mesh.positions.push_back(normal * half);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const Vec3 dir = around(static_cast<float>(i) * step);
            mesh.positions.push_back(dir * radius + normal * half);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back({0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z});
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i), b = a + 1;
            // (centre, a, b) faces down, since the ring turns from +x toward +z.
            if (side > 0)
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
    mesh.transform(Vec3::zero(), rotationFromY(axis));
    finishSingleSubmesh(mesh);
    return mesh;
}

MeshData sphereMesh(float radius, int segments, int rings) {
    return capsuleMesh(radius, 2 * radius, Axis::Y, segments, std::max(rings / 2, 1));
}

MeshData capsuleMesh(float radius, float height, Axis axis, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    height = std::max(height, 2 * radius);
    // Rows: the lower hemisphere from its pole to the equator, then the upper one from
    // the equator to its pole. Between the two equator rows lies the straight body,
    // which vanishes for a sphere (their rows coincide and drop out as zero area).
    const float shift = height * 0.5f - radius;
    const int rows = 2 * rings + 1;
    MeshData mesh;
    appendGrid(mesh, segments, rows, [&](int c, int r) {
        const bool upper = r > rings;
        const int k = upper ? r - rings - 1 : r;
        const float latitude =
            (upper ? 0.0f : -kPi / 2) + static_cast<float>(k) * (kPi / 2) / static_cast<float>(rings);
        const Vec3 ring = around(static_cast<float>(c) * 2 * kPi / static_cast<float>(segments));
        const Vec3 dir = ring * std::cos(latitude) + Vec3::up() * std::sin(latitude);
        const Vec3 p = dir * radius + Vec3{0, upper ? shift : -shift, 0};
        return Vertex{p, dir, {static_cast<float>(c) / static_cast<float>(segments), p.y / height + 0.5f}};
    });
    mesh.transform(Vec3::zero(), rotationFromY(axis));
    finishSingleSubmesh(mesh);
    return mesh;
}

float roundEnoughPixels(float halfAngle) {
    // The face's middle lies r cos(halfAngle) from the centre.
    return 0.5f / (1 - std::cos(std::min(halfAngle, kPi / 3)));
}

MeshData planeMesh(Vec2 size, int segmentsX, int segmentsZ) {
    segmentsX = std::max(segmentsX, 1);
    segmentsZ = std::max(segmentsZ, 1);
    MeshData mesh;
    appendGrid(mesh, segmentsX, segmentsZ, [&](int c, int r) {
        const float u = static_cast<float>(c) / static_cast<float>(segmentsX);
        const float v = static_cast<float>(r) / static_cast<float>(segmentsZ);
        return Vertex{{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vec3::up(), {u, v}};
    });
    finishSingleSubmesh(mesh);
    return mesh;
}

}  // namespace greenlight
