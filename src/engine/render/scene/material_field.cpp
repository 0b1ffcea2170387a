/*
 * Converts materials between scene JSON and the engine's type, strictly on the way in. Reading
 * rejects unknown keys first, then collects every part into locals, checks ranges and keywords,
 * and assigns the result last. Writing emits the same keys, leaving out absent textures and, for
 * materials that are not water, the water values.
 */
#include "engine/render/scene/material_field.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/render/scene/scene_textures.hpp"

namespace greenlight {
namespace {

// The only keys accepted; a key read below but missing here would be refused as unknown before it
// was ever reached. Error messages list them in this order.
constexpr std::array<std::string_view, 13> kKeys{"color",    "texture",     "textureScale", "textureOffset",
                                                 "emission", "emissionMap", "keywords",     "transparent",
                                                 "specular", "shininess",   "deepColor",    "clearDepth",
                                                 "waveHeight"};

// The keywords a material can have; reading "keywords" replaces them all.
constexpr std::array<std::string_view, 2> kKnownKeywords{Material::kEmissionKeyword, Material::kWaterKeyword};

}  // namespace

// `out` is assigned only on the last line, so a failure at any earlier point leaves the caller's
// material as it was.
void FieldCodec<Material>::read(const Json& v, Material& out, FieldReader& r) {
    if (!v.is_object()) return r.failExpected("a material (an object)", v);
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
            std::string known;
            for (std::string_view k : kKeys) known += (known.empty() ? "" : ", ") + std::string(k);
            return r.fail("unknown key '" + it.key() + "' (a material takes: " + known + ")");
        }
    }
    Material m;
    // An absent key leaves its variable at the default it was given, and after the first failure
    // the remaining keys are skipped, so that failure is the one reported.
    auto read = [&](const char* key, auto& value) {
        if (auto it = v.find(key); it != v.end() && !r.failed())
            r.readPart(*it, value, std::string(".") + key);
    };
    Color color = m.color(), emission = m.emissionColor();
    TextureHandle texture, emissionMap;
    Vec2 scale = m.textureScale(Material::kMainTex), offset = m.textureOffset(Material::kMainTex);
    std::vector<std::string> keywords;
    read("color", color);
    read("texture", texture);
    read("textureScale", scale);
    read("textureOffset", offset);
    read("emission", emission);
    read("emissionMap", emissionMap);
    read("keywords", keywords);
    read("transparent", m.transparent);
    read("specular", m.specular);
    read("shininess", m.shininess);
    read("deepColor", m.water.deepColor);
    read("clearDepth", m.water.clearDepth);
    read("waveHeight", m.water.waveHeight);
    if (r.failed()) return;
    // Written as negated comparisons so that NaN, which compares false with everything, is refused
    // too. The water ranges are checked even when the material lacks the water keyword.
    if (!(m.water.clearDepth > 0) || !(m.water.clearDepth <= 1000)) {
        FieldReader::Part part(r, ".clearDepth");
        return r.fail("must be above 0 and at most 1000");
    }
    if (!(m.water.waveHeight >= 0) || !(m.water.waveHeight <= 10)) {
        FieldReader::Part part(r, ".waveHeight");
        return r.fail("must be from 0 to 10");
    }
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        if (std::find(kKnownKeywords.begin(), kKnownKeywords.end(), keywords[i]) == kKnownKeywords.end()) {
            // Points the message at the offending entry: a bad second keyword is reported under
            // ".keywords[1]".
            FieldReader::Part part(r, ".keywords[" + std::to_string(i) + "]");
            return r.fail("unknown keyword '" + keywords[i] + "' (known: _EMISSION, _WATER)");
        }
        m.enableKeyword(keywords[i]);
    }
    // Water is seen through: it is drawn after, and over, what lies beneath it.
    if (m.waterEnabled() && !m.transparent) return r.fail("a \"_WATER\" material must be \"transparent\": true");
    m.setColor(color);
    m.setColor(Material::kEmissionColor, emission);
    m.setTexture(Material::kMainTex, std::move(texture));
    m.setTextureScale(Material::kMainTex, scale);
    m.setTextureOffset(Material::kMainTex, offset);
    m.setTexture(Material::kEmissionMap, std::move(emissionMap));
    out = std::move(m);
}

Json FieldCodec<Material>::write(const Material& m, FieldWriter& w) {
    Json out = Json::object();
    out["color"] = w.write(m.color());
    if (m.mainTexture().texture) out["texture"] = w.write(m.mainTexture().texture);
    out["textureScale"] = w.write(m.mainTexture().scale);
    out["textureOffset"] = w.write(m.mainTexture().offset);
    out["emission"] = w.write(m.emissionColor());
    if (m.emissionMap().texture) out["emissionMap"] = w.write(m.emissionMap().texture);
    Json keywords = Json::array();
    for (std::string_view k : kKnownKeywords)
        if (m.isKeywordEnabled(k)) keywords.push_back(std::string(k));
    out["keywords"] = keywords;
    out["transparent"] = m.transparent;
    out["specular"] = floatJson(m.specular);
    out["shininess"] = floatJson(m.shininess);
    // Water values set on a material without the keyword are accepted by read() but not written
    // back, so they do not survive a round trip.
    if (m.waterEnabled()) {
        out["deepColor"] = w.write(m.water.deepColor);
        out["clearDepth"] = floatJson(m.water.clearDepth);
        out["waveHeight"] = floatJson(m.water.waveHeight);
    }
    return out;
}

}  // namespace greenlight
