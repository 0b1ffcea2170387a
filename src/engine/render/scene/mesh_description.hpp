#pragma once

// A mesh field of a scene component: the geometry written as a description that the
// loader builds in code (there are no model files).
//
//   {"shape": "box", "size": [1.8, 0.6, 4]}
//   {"shape": "cylinder", "radius": 0.35, "height": 0.25, "axis": "X", "segments": 20}
//   {"shape": "sphere", "radius": 0.5, "segments": 24, "rings": 16}
//   {"shape": "capsule", "radius": 0.3, "height": 1.8, "axis": "Y"}
//   {"shape": "plane", "size": [200, 200], "segments": [4, 4]}
//   {"shape": "roadStrip", "points": [[0, 0, -100], [0, 0, 100]], "width": 8, "uvLength": 8}
//   {"shape": "extrusion", "outline": [[0, 0], [4, 0], [4, 1]], "depth": 6}
//   {"parts": [{"shape": "box", ...}, {"shape": "sphere", "offset": [0, 1, 0], "submesh": 1}]}
//
// Every shape may also give "offset" [x, y, z] and "rotation" (Euler degrees) to place
// it; "parts" joins shapes into one mesh, each into the submesh it names (0 unless told;
// a part opens submesh n only after submeshes 0..n-1 exist), so that material slot n
// colours it. Sizes are metres. Identical descriptions share one mesh.

#include <memory>

#include "engine/core/field_codec.hpp"

namespace greenlight {

class Mesh;

struct MeshShape {
    Json description;  // as the scene wrote it; null when there is no mesh
    std::shared_ptr<const Mesh> mesh;

    bool empty() const { return mesh == nullptr; }
};

// The mesh a description gives, or null after reporting what is wrong through `reader`
// (the path inside the description, such as ".parts[1].radius", and why).
std::shared_ptr<const Mesh> buildMesh(const Json& description, FieldReader& reader);

template <>
struct FieldCodec<MeshShape> {
    static void read(const Json& v, MeshShape& out, FieldReader& r);
    static Json write(const MeshShape& v, FieldWriter&) { return v.description; }
};

}  // namespace greenlight
