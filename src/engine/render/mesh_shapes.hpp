#pragma once

// Primitive shapes, centred on the origin, sizes in metres. Each returns one submesh
// with unit normals and uvs in [0, 1] unless noted; tiling is the material's texture scale.

#include "engine/render/mesh.hpp"

namespace greenlight {

enum class Axis { X, Y, Z };

// Full edge lengths. Each face has its own four vertices and uvs spanning [0, 1].
MeshData boxMesh(Vec3 size);

// A closed cylinder along `axis` (wheels lie along X). Side uvs: u around, v along the
// axis; caps map the disc onto [0, 1]².
MeshData cylinderMesh(float radius, float height, Axis axis = Axis::Y, int segments = 24);

// Latitude-longitude sphere: u around, v from the bottom pole (0) to the top pole (1).
MeshData sphereMesh(float radius, int segments = 24, int rings = 16);

// A cylinder with hemispherical ends; `height` is the full length tip to tip and is
// raised to 2 × radius when shorter.
MeshData capsuleMesh(float radius, float height, Axis axis = Axis::Y, int segments = 24, int rings = 8);

// The radius in pixels up to which a flat face whose corners lie on a circle or sphere,
// `halfAngle` radians from the face's middle as seen from the centre, stays within half
// a pixel of the curve: a rounder shape would look no different.
float roundEnoughPixels(float halfAngle);

// A flat rectangle in the xz plane facing up, `size` = (x extent, z extent), split into
// a grid of segmentsX × segmentsZ quads.
MeshData planeMesh(Vec2 size, int segmentsX = 1, int segmentsZ = 1);

}  // namespace greenlight
