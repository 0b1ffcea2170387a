#pragma once

// Geometric facts every built mesh must satisfy, shared by the mesh tests.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.hpp"

namespace greenlight::testing {

inline Vec3 faceNormal(const MeshData& m, std::size_t t) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
               c = m.positions[m.indices[t + 2]];
    return cross(b - a, c - a);  // length = twice the area
}

// Sum of the triangles' area vectors: zero for a closed surface, whatever its shape.
inline Vec3 totalAreaVector(const MeshData& m) {
    Vec3 sum{};
    for (std::size_t t = 0; t < m.indices.size(); t += 3) sum += faceNormal(m, t) * 0.5f;
    return sum;
}

inline float totalArea(const MeshData& m) {
    float sum = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) sum += faceNormal(m, t).length() * 0.5f;
    return sum;
}

// Consistent data, unit normals, and every triangle wound to face the way its vertex
// normals point (so back-face culling keeps the outside).
inline void expectWellFormed(const MeshData& m) {
    EXPECT_EQ(m.validate(), "");
    ASSERT_FALSE(m.indices.empty());
    for (const Vec3& n : m.normals) EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
    int misWound = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 face = faceNormal(m, t);
        for (int k = 0; k < 3; ++k) {
            if (dot(face, m.normals[m.indices[t + k]]) <= 0) ++misWound;
        }
    }
    EXPECT_EQ(misWound, 0) << "triangle corners whose winding disagrees with their normal";
}

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace greenlight::testing
