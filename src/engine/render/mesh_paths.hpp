#pragma once

// Meshes grown from a line or an outline: roads along a path, and flat profiles
// (signs, barriers, ramps) given depth.

#include <span>

#include "engine/render/mesh.hpp"

namespace greenlight {

// A flat strip `width` metres wide centred on `polyline` (at least two points, metres).
// Across the strip it stays level; along it, it follows the points' heights. Corners
// are mitred so the edges stay `width` / 2 from both segments (up to three times that
// at hairpins). u runs 0 at the left edge to 1 at the right; v is the distance along
// the path divided by `uvLength`, so one texture repeat covers `uvLength` metres.
// Throws std::invalid_argument for fewer than two points, a width or uvLength that is
// not positive, or two consecutive points at the same place.
MeshData roadStripMesh(std::span<const Vec3> polyline, float width, float uvLength);

// The polygon `outline` (x right, y up, either winding, no self-crossings) made into a
// prism `depth` metres thick along z, centred on z = 0: two caps and a side wall with
// sharp edges. Cap uvs map the outline's bounding box onto [0, 1]²; side u is the
// distance around the outline in metres, v is 0 at the front (−z) and 1 at the back.
// Throws std::invalid_argument for fewer than three points, zero area or depth ≤ 0.
MeshData extrudedMesh(std::span<const Vec2> outline, float depth);

// A closed band round the convex polygon `outline` (x right, y up, either winding): a
// tank's track. It is `width` metres wide along z, centred on z = 0, and `thickness`
// metres deep inward from the outline, with its outer and inner faces and both rims.
// v runs along the band, the distance round the outline divided by `uvLength`, so a
// texture offset in v moves the tread round the loop; u runs across it, 0 at −z.
// Throws std::invalid_argument for fewer than three points, zero area, or a width,
// thickness or uvLength that is not positive.
MeshData beltMesh(std::span<const Vec2> outline, float width, float thickness, float uvLength);

}  // namespace greenlight
