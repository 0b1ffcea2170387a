#pragma once

// An image field names one of the renderer's procedural textures ("checker",
// "softBlob", ...), or is null for a plain colour. The game ships no image files, so
// these names are the whole choice; an unknown name is a load error listing them.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/field_codec.hpp"

namespace greenlight {
class Texture;
}

namespace greenlight::ui {

struct TextureName {
    std::string name;  // empty: none
    bool empty() const { return name.empty(); }
    bool operator==(const TextureName&) const = default;
};

std::span<const std::string_view> textureNames();
bool isTextureName(std::string_view name);

// The texture, made on first use and kept for the life of the process (draw lists hold
// textures by pointer). Null for an empty or unknown name.
const Texture* namedTexture(std::string_view name);

}  // namespace greenlight::ui

template <>
struct greenlight::FieldCodec<greenlight::ui::TextureName> {
    static void read(const Json& v, greenlight::ui::TextureName& out, FieldReader& r);
    static Json write(const greenlight::ui::TextureName& v, FieldWriter&) {
        return v.empty() ? Json(nullptr) : Json(v.name);
    }
};
