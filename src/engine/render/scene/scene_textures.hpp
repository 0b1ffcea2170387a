#pragma once

// Texture fields of scene components name one of the renderer's procedural textures
// ("asphalt", "laneMarkings", ...), or are null for none: the game ships no image files,
// so these names are the whole choice. An unknown name is a load error listing them.
// These are the world's textures: they repeat and are mipmapped, unlike the UI's.

#include <span>
#include <string_view>

#include "engine/core/field_codec.hpp"
#include "engine/render/texture.hpp"

namespace greenlight {

std::span<const std::string_view> sceneTextureNames();

// The texture of that name, made on first use and shared afterwards; null for an
// unknown name. Safe to call from a loading thread.
TextureHandle sceneTexture(std::string_view name);

// The name `texture` was made under, or empty for a texture made in code.
std::string_view sceneTextureName(const TextureHandle& texture);

template <>
struct FieldCodec<TextureHandle> {
    static void read(const Json& v, TextureHandle& out, FieldReader& r);
    static Json write(const TextureHandle& v, FieldWriter&);
};

}  // namespace greenlight
