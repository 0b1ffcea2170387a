#pragma once

// A material as scenes write it, every key optional:
//   {"color": "#d23c2c", "texture": "asphalt", "textureScale": [1, 12], "textureOffset": [0, 0],
//    "emission": [1, 0.2, 0.1], "emissionMap": "signalGlowRed", "keywords": ["_EMISSION"],
//    "transparent": false, "specular": 0.15, "shininess": 24}
// "emission" is the glow's colour; the glow shows only while the keyword "_EMISSION" is on.
// Water ("keywords": ["_WATER"], which needs "transparent": true) adds "deepColor",
// "clearDepth" and "waveHeight" (Material::Water).
// Textures are named as in scene_textures.hpp.

#include "engine/core/field_codec.hpp"
#include "engine/render/material.hpp"

namespace greenlight {

template <>
struct FieldCodec<Material> {
    static void read(const Json& v, Material& out, FieldReader& r);
    static Json write(const Material& v, FieldWriter& w);
};

}  // namespace greenlight
