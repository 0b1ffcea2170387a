#pragma once

// How a surface looks. A Material is a plain value: copying it gives an independent
// material (textures, being immutable, are shared). Each renderer component keeps its
// own copies, one per slot (slot i colours submesh i), so switching a lamp's emission
// never changes another lamp made from the same template.
//
// Properties are named as scenes name them: textures "_MainTex" and "_EmissionMap",
// colours "_Color" and "_EmissionColor", and the keyword "_EMISSION", which switches
// the glow on. The surface colour is color × main texture, lit; the glow added on top
// while "_EMISSION" is on is emissionColor × emission texture, unlit and unshadowed.
//
// The keyword "_WATER" makes a transparent surface water: it swells with moving waves,
// mirrors the sky at grazing angles, glints in the sun, and takes its colour from how
// much water the view passes through to what lies under it, from `color` where it is
// shallow to `water.deepColor` where it is deep, with foam where it is very thin.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace greenlight {

// One texture property: which image, and how its uvs are placed. uv' = uv × scale +
// offset, never wrapped here (the texture's repeat mode does that), so a belt can
// scroll forever.
struct TextureProperty {
    TextureHandle texture;  // null means plain white
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    bool operator==(const TextureProperty&) const = default;
};

class Material {
public:
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kEmissionMap = "_EmissionMap";
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";
    static constexpr std::string_view kWaterKeyword = "_WATER";

    // Whether a scene may name this property; the loaders report any other name.
    static bool isTextureProperty(std::string_view name);
    static bool isColorProperty(std::string_view name);

    // Texture properties by name. Setters return false, changing nothing, for an
    // unknown name; getters then give no texture, offset (0, 0) and scale (1, 1).
    bool setTexture(std::string_view name, TextureHandle texture);
    const TextureHandle& texture(std::string_view name) const;
    bool setTextureOffset(std::string_view name, Vec2 offset);
    Vec2 textureOffset(std::string_view name) const;
    bool setTextureScale(std::string_view name, Vec2 scale);
    Vec2 textureScale(std::string_view name) const;
    const TextureProperty& mainTexture() const { return main_; }
    const TextureProperty& emissionMap() const { return emissionMap_; }

    // Colour properties by name; unknown names as above (white is returned).
    bool setColor(std::string_view name, Color color);
    Color color(std::string_view name) const;
    // "_Color", the surface colour; its alpha matters only for transparent materials.
    void setColor(Color color) { color_ = color; }
    Color color() const { return color_; }
    Color emissionColor() const { return emissionColor_; }

    // Keywords are free-form; the renderer acts on "_EMISSION".
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    bool emissionEnabled() const { return emission_; }
    bool waterEnabled() const { return water_; }

    // Alpha-blended, drawn after everything opaque, casting no shadow.
    bool transparent = false;
    // Strength of the white highlight (0 for none) and its tightness (Blinn exponent).
    float specular = 0.15f;
    float shininess = 24.0f;

    // The look of "_WATER"; read only while the keyword is on.
    struct Water {
        Color deepColor{0.03f, 0.16f, 0.27f, 0.95f};  // its alpha: the opacity of deep water
        float clearDepth = 3.0f;                      // metres of water the view sees through
        float waveHeight = 0.12f;                     // metres the surface swells up and down
        bool operator==(const Water&) const = default;
    };
    Water water;

    bool operator==(const Material&) const = default;

private:
    TextureProperty* property(std::string_view name);
    const TextureProperty* property(std::string_view name) const;

    TextureProperty main_;
    TextureProperty emissionMap_;
    Color color_{1, 1, 1, 1};
    // White, so that switching "_EMISSION" on with just an emission texture lights the
    // surface in that texture's colours.
    Color emissionColor_{1, 1, 1, 1};
    std::vector<std::string> keywords_;
    bool emission_ = false;  // "_EMISSION" is among keywords_
    bool water_ = false;     // "_WATER" is among keywords_
};

}  // namespace greenlight
