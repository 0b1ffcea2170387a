/*
 * Builds triangle meshes from a list of points: a strip along a 3D path, a prism from a 2D
 * profile, and a closed band lying just inside a 2D loop. Each builder checks its input first,
 * fills a fresh MeshData and ends by declaring one submesh over all the indices. The two that take
 * a 2D outline use the sign of its area to put it in counter-clockwise order, because the ear
 * clipping, the outward normals and the triangle winding depend on that order. Nothing is kept
 * between calls.
 */
#include "engine/render/mesh_paths.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace greenlight {

namespace {

// The most a mitred corner may widen the strip before it turns into a spike.
constexpr float kMaxMiter = 3.0f;

// roadStripMesh compares the result with zero to find a step without horizontal length, so it
// relies on normalized() giving zero there.
Vec3 horizontal(Vec3 v) { return Vec3{v.x, 0, v.z}.normalized(); }

// Positive when b points counter-clockwise of a: (1, 0) with (0, 1) gives 1, the reverse gives -1,
// and parallel vectors give 0.
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Sums the cross products of successive corners, which is twice the area, positive for
// counter-clockwise order. The square (0, 0), (1, 0), (1, 1), (0, 1) adds 0 + 1 + 1 + 0 and gives
// 1; in reverse order it gives -1.
float signedArea(std::span<const Vec2> outline) {
    float twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo adds the closing edge from the last point back to the first.
        twice += cross2(outline[i], outline[(i + 1) % outline.size()]);
    }
    return twice * 0.5f;
}

// Needs a, b, c counter-clockwise, so that inside is to the left of all three edges. Points on an
// edge count as inside, which stops an ear from being cut through a vertex that touches it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross2(b - a, p - a) >= 0 && cross2(c - b, p - b) >= 0 && cross2(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise polygon into counter-clockwise triangles.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& polygon) {
    // Holds indices into polygon, not points, so the triangles can refer to the caller's vertices
    // directly. The caller must pass at least three points.
    std::vector<std::uint32_t> remaining(polygon.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) remaining[i] = static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> triangles;
    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vec2 a = polygon[remaining[(i + n - 1) % n]], b = polygon[remaining[i]],
                       c = polygon[remaining[(i + 1) % n]];
            if (cross2(b - a, c - b) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            // A convex corner is an ear only if no other remaining vertex lies in its triangle;
            // otherwise the cut would cover area outside the polygon.
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !insideTriangle(polygon[remaining[j]], a, b, c);
            }
            if (empty) ear = i;
        }
        // Only collinear runs or touching vertices are left: clip anyway so it ends.
        if (ear == n) ear = 0;
        // Previous, ear, next keeps the counter-clockwise order. For a square, corner 0 is clipped
        // first as (3, 0, 1), leaving (1, 2, 3) for the end.
        triangles.insert(triangles.end(),
                         {remaining[(ear + n - 1) % n], remaining[ear], remaining[(ear + 1) % n]});
        // Each pass drops one vertex and adds one triangle, so n points end as n - 2 triangles.
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.insert(triangles.end(), remaining.begin(), remaining.end());
    return triangles;
}

}  // namespace

MeshData roadStripMesh(std::span<const Vec3> polyline, float width, float uvLength) {
    if (polyline.size() < 2) {
        throw std::invalid_argument("road strip needs at least 2 points, got " +
                                    std::to_string(polyline.size()));
    }
    // Written as a negated comparison so that NaN is rejected too.
    if (!(width > 0) || !(uvLength > 0)) {
        throw std::invalid_argument("road strip width and uv length must be positive");
    }
    const std::size_t n = polyline.size();
    std::vector<Vec3> directions(n - 1);  // horizontal, unit
    for (std::size_t i = 0; i + 1 < n; ++i) {
        directions[i] = horizontal(polyline[i + 1] - polyline[i]);
        // A vertical step fails here as well as a repeated point, since neither gives a direction
        // to lay the width across.
        if (directions[i] == Vec3::zero()) {
            throw std::invalid_argument("road strip points " + std::to_string(i) + " and " +
                                        std::to_string(i + 1) + " are not apart horizontally");
        }
    }

    MeshData mesh;
    const float half = width * 0.5f;
    float travelled = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The two end points have a single segment, so before and after are the same there and the
        // mitre comes out as 1.
        const Vec3 before = directions[i == 0 ? 0 : i - 1];
        const Vec3 after = directions[i + 1 == n ? n - 2 : i];
        Vec3 heading = (before + after).normalized();
        if (heading == Vec3::zero()) heading = before;  // a full turn back
        const Vec3 right = cross(Vec3::up(), heading).normalized();
        // The dot product is the cosine of half the turn. A right-angle bend gives 0.707 and a
        // mitre of 1.41, which keeps the edges half a width from both segments; a full turn back
        // gives -1, which the floor turns into the cap of 3.
        const float miter = 1.0f / std::max(dot(right, cross(Vec3::up(), after)), 1.0f / kMaxMiter);

        // Taken between the neighbouring points with their heights, so the normal leans with the
        // gradient and shading blends across joints.
        const Vec3 slope = (polyline[i + 1 == n ? i : i + 1] - polyline[i == 0 ? 0 : i - 1]).normalized();
        const Vec3 normal = cross(slope, right).normalized();
        if (i > 0) travelled += distance(polyline[i], polyline[i - 1]);
        const float v = travelled / uvLength;

        mesh.positions.push_back(polyline[i] - right * (half * miter));
        mesh.positions.push_back(polyline[i] + right * (half * miter));
        mesh.normals.insert(mesh.normals.end(), {normal, normal});
        mesh.uvs.insert(mesh.uvs.end(), {Vec2{0, v}, Vec2{1, v}});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        // Every point adds a left and a right vertex, so point i owns 2i and 2i + 1. This winding
        // makes the strip visible from above.
        const std::uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        mesh.indices.insert(mesh.indices.end(), {l0, l1, r0, r0, l1, r1});
    }
    mesh.submeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    return mesh;
}

MeshData extrudedMesh(std::span<const Vec2> outline, float depth) {
    if (outline.size() < 3) {
        throw std::invalid_argument("extrusion outline needs at least 3 points, got " +
                                    std::to_string(outline.size()));
    }
    if (!(depth > 0)) throw std::invalid_argument("extrusion depth must be positive");
    const float area = signedArea(outline);
    if (std::fabs(area) < 1e-8f) throw std::invalid_argument("extrusion outline encloses no area");

    std::vector<Vec2> polygon(outline.begin(), outline.end());
    if (area < 0) std::reverse(polygon.begin(), polygon.end());
    const std::size_t n = polygon.size();
    const float half = depth * 0.5f;

    Vec2 lo = polygon[0], hi = polygon[0];
    for (Vec2 p : polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The floor avoids dividing by zero when the uvs are scaled to the bounding box.
    const Vec2 extent{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};

    MeshData mesh;
    const std::vector<std::uint32_t> capTriangles = triangulate(polygon);
    // Front cap faces −z, so its counter-clockwise triangles are turned round.
    for (float side : {-1.0f, 1.0f}) {
        // The caps share triangle indices but not vertices, because their normals differ; base
        // shifts the indices to the current cap.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (Vec2 p : polygon) {
            mesh.positions.push_back({p.x, p.y, side * half});
            mesh.normals.push_back({0, 0, side});
            mesh.uvs.push_back({(p.x - lo.x) / extent.x, (p.y - lo.y) / extent.y});
        }
        for (std::size_t t = 0; t < capTriangles.size(); t += 3) {
            const std::uint32_t a = base + capTriangles[t], b = base + capTriangles[t + 1],
                                c = base + capTriangles[t + 2];
            if (side < 0)
                mesh.indices.insert(mesh.indices.end(), {a, c, b});
            else
                mesh.indices.insert(mesh.indices.end(), {a, b, c});
        }
    }

    float around = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const Vec2 edge = b - a;
        const float length = edge.length();
        // A repeated point has no edge direction to take a normal from, so it adds no wall.
        if (length < 1e-7f) continue;
        // Outward for a counter-clockwise outline.
        const Vec3 normal = Vec3{edge.y, -edge.x, 0} / length;
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        // The walls get their own four vertices per edge, as sharing them with the caps or the
        // next wall would round the edges. A square outline ends with 8 cap and 16 wall vertices.
        mesh.positions.insert(mesh.positions.end(), {Vec3{a.x, a.y, -half}, Vec3{b.x, b.y, -half},
                                                     Vec3{a.x, a.y, half}, Vec3{b.x, b.y, half}});
        mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
        mesh.uvs.insert(mesh.uvs.end(), {Vec2{around, 0}, Vec2{around + length, 0}, Vec2{around, 1},
                                         Vec2{around + length, 1}});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
        around += length;
    }
    mesh.submeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    return mesh;
}

MeshData beltMesh(std::span<const Vec2> outline, float width, float thickness, float uvLength) {
    if (outline.size() < 3)
        throw std::invalid_argument("belt outline needs at least 3 points, got " +
                                    std::to_string(outline.size()));
    if (!(width > 0) || !(thickness > 0) || !(uvLength > 0))
        throw std::invalid_argument("belt width, thickness and uvLength must be positive");
    const float area = signedArea(outline);
    if (std::fabs(area) < 1e-8f) throw std::invalid_argument("belt outline encloses no area");
    std::vector<Vec2> outer(outline.begin(), outline.end());
    if (area < 0) std::reverse(outer.begin(), outer.end());
    const std::size_t n = outer.size();

    // Outward normals of the edges (counter-clockwise outline), then each corner moved
    // inward along the mean of its two edges' normals, far enough to keep the band's
    // depth on both.
    std::vector<Vec2> edgeNormal(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 edge = outer[(i + 1) % n] - outer[i];
        // Keeps the division finite for a repeated point; the loop that adds the faces skips such
        // an edge.
        const float length = std::max(edge.length(), 1e-7f);
        edgeNormal[i] = Vec2{edge.y, -edge.x} * (1.0f / length);
    }
    std::vector<Vec2> inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = edgeNormal[(i + n - 1) % n], b = edgeNormal[i];
        Vec2 mean = a + b;
        const float length = mean.length();
        // Opposite normals cancel and leave no mean direction, so one edge's normal stands in.
        mean = length > 1e-6f ? mean * (1.0f / length) : b;
        // The cosine between the mean and either normal. At a square corner it is 0.707, so a
        // thickness of 0.1 moves the corner 0.141 diagonally, or 0.1 in from each edge. The floor
        // limits the move to three times the thickness.
        const float along = std::max(mean.x * b.x + mean.y * b.y, 1.0f / kMaxMiter);
        inner[i] = outer[i] - mean * (thickness / along);
    }

    MeshData mesh;
    const float half = width * 0.5f;
    auto quad = [&mesh](std::array<Vec3, 4> corners, Vec3 normal, std::array<Vec2, 4> uvs) {
        // Corners in the order a, b, c, d of a face seen from its front: (a, b, d), (b, c, d).
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (std::size_t k = 0; k < 4; ++k) {
            mesh.positions.push_back(corners[k]);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back(uvs[k]);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    };
    float around = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const float length = (outer[j] - outer[i]).length();
        if (length < 1e-7f) continue;
        // The inner face and rims reuse these values from the outer edge, so the texture stays
        // aligned through the band's depth. With a repeating texture, the loop closes without a
        // jump only if its length is a whole multiple of uvLength.
        const float v0 = around / uvLength, v1 = (around + length) / uvLength;
        const Vec3 out{edgeNormal[i].x, edgeNormal[i].y, 0};
        auto at = [](Vec2 p, float z) { return Vec3{p.x, p.y, z}; };
        quad({at(outer[i], -half), at(outer[j], -half), at(outer[j], half), at(outer[i], half)}, out,
             {Vec2{0, v0}, Vec2{0, v1}, Vec2{1, v1}, Vec2{1, v0}});
        // Starts from +z where the outer face starts from -z, which reverses the winding so this
        // face is seen from inside the loop.
        quad({at(inner[i], half), at(inner[j], half), at(inner[j], -half), at(inner[i], -half)}, -out,
             {Vec2{1, v0}, Vec2{1, v1}, Vec2{0, v1}, Vec2{0, v0}});
        // On the rims u stays fixed at the value of the edge they adjoin, 1 here and 0 at -z, so
        // the texture's border is drawn across the thickness.
        quad({at(outer[i], half), at(outer[j], half), at(inner[j], half), at(inner[i], half)}, Vec3{0, 0, 1},
             {Vec2{1, v0}, Vec2{1, v1}, Vec2{1, v1}, Vec2{1, v0}});
        quad({at(inner[i], -half), at(inner[j], -half), at(outer[j], -half), at(outer[i], -half)},
             Vec3{0, 0, -1}, {Vec2{0, v0}, Vec2{0, v1}, Vec2{0, v1}, Vec2{0, v0}});
        around += length;
    }
    mesh.submeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}};
    return mesh;
}

}  // namespace greenlight
