/*
 * Looks up a material's textures and colours by scene name and keeps its set of keywords. The
 * texture accessors go through property(), which maps a name to a member or to null, so an unknown
 * name makes setters return false and getters return defaults. Keywords live in a sorted list, and
 * emission_ and water_ are flags that must change together with it.
 */
#include "engine/render/material.hpp"

#include <algorithm>

namespace greenlight {

namespace {

// Gives texture() something to refer to for an unknown name: it returns a reference, and a
// temporary would dangle.
const TextureHandle kNoTexture;

}  // namespace

bool Material::isTextureProperty(std::string_view name) { return name == kMainTex || name == kEmissionMap; }

bool Material::isColorProperty(std::string_view name) { return name == kColor || name == kEmissionColor; }

TextureProperty* Material::property(std::string_view name) {
    if (name == kMainTex) return &main_;
    if (name == kEmissionMap) return &emissionMap_;
    return nullptr;
}

const TextureProperty* Material::property(std::string_view name) const {
    // Casting const away is allowed here because the other overload only takes an address and
    // writes nothing.
    return const_cast<Material*>(this)->property(name);
}

bool Material::setTexture(std::string_view name, TextureHandle texture) {
    TextureProperty* p = property(name);
    if (p) p->texture = std::move(texture);
    return p != nullptr;
}

const TextureHandle& Material::texture(std::string_view name) const {
    const TextureProperty* p = property(name);
    return p ? p->texture : kNoTexture;
}

bool Material::setTextureOffset(std::string_view name, Vec2 offset) {
    TextureProperty* p = property(name);
    if (p) p->offset = offset;
    return p != nullptr;
}

Vec2 Material::textureOffset(std::string_view name) const {
    const TextureProperty* p = property(name);
    return p ? p->offset : Vec2{0, 0};
}

bool Material::setTextureScale(std::string_view name, Vec2 scale) {
    TextureProperty* p = property(name);
    if (p) p->scale = scale;
    return p != nullptr;
}

Vec2 Material::textureScale(std::string_view name) const {
    const TextureProperty* p = property(name);
    return p ? p->scale : Vec2{1, 1};
}

bool Material::setColor(std::string_view name, Color color) {
    if (name == kColor)
        color_ = color;
    else if (name == kEmissionColor)
        emissionColor_ = color;
    else
        return false;
    return true;
}

Color Material::color(std::string_view name) const {
    if (name == kEmissionColor) return emissionColor_;
    return name == kColor ? color_ : Color{};
}

void Material::enableKeyword(std::string_view keyword) {
    // Kept sorted, so that materials with the same keywords compare equal.
    auto at = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    // lower_bound finds where the keyword is or belongs, so a repeated one is not added twice and
    // the order that binary_search needs is kept.
    if (at == keywords_.end() || *at != keyword) keywords_.emplace(at, keyword);
    if (keyword == kEmissionKeyword) emission_ = true;
    if (keyword == kWaterKeyword) water_ = true;
}

void Material::disableKeyword(std::string_view keyword) {
    // Erasing leaves the rest in order; a keyword that is absent changes nothing.
    std::erase(keywords_, keyword);
    if (keyword == kEmissionKeyword) emission_ = false;
    if (keyword == kWaterKeyword) water_ = false;
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

}  // namespace greenlight
