/*
 * Serves a fixed set of procedural textures by name, and turns handles back into names for scene
 * files. A texture is made at the first request for its name and kept in one mutex-guarded map, so
 * later requests share the same handle. The field codec at the end uses both directions: reading
 * looks a name up, writing searches the map for the handle.
 */
#include "engine/render/scene/scene_textures.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>

#include "engine/render/procedural_textures.hpp"

namespace greenlight {
namespace {

// The names that can be requested. Each also needs its branch in makeImage() and, if it tiles, a
// place in samplingFor(). The views point at string literals, so copies of them never dangle.
constexpr std::array<std::string_view, 18> kNames{
    "asphalt",  "laneMarkings", "laneMarkingsWhite", "laneEdges",        "grass",           "speckle",
    "planks",   "facade",       "facadeLit",         "checker",          "hazardStripes",   "star",
    "softBlob", "signalGlow",   "signalGlowRed",     "signalGlowYellow", "signalGlowGreen", "trackTread"};

PixelImage makeImage(std::string_view name) {
    if (name == "asphalt") return procedural::asphalt();
    if (name == "laneMarkings") return procedural::laneMarkings();
    // Town streets: white all over. Country lanes: edge lines only.
    if (name == "laneMarkingsWhite") {
        procedural::LaneMarkingStyle white;
        white.centreColor = white.edgeColor;
        return procedural::laneMarkings(white);
    }
    if (name == "laneEdges") {
        procedural::LaneMarkingStyle edges;
        edges.dashFraction = 0;
        return procedural::laneMarkings(edges);
    }
    if (name == "speckle") return procedural::speckle();
    if (name == "planks") return procedural::planks();
    if (name == "facade") return procedural::facade();
    if (name == "facadeLit") return procedural::facadeLit();
    if (name == "hazardStripes") return procedural::hazardStripes();
    if (name == "star") return procedural::star();
    if (name == "grass") return procedural::grass();
    if (name == "checker") return procedural::checker();
    if (name == "softBlob") return procedural::softBlob();
    if (name == "trackTread") return procedural::trackTread();
    if (name == "signalGlowRed") return procedural::signalGlow({1.0f, 0.12f, 0.08f, 1});
    if (name == "signalGlowYellow") return procedural::signalGlow({1.0f, 0.72f, 0.1f, 1});
    if (name == "signalGlowGreen") return procedural::signalGlow({0.15f, 1.0f, 0.35f, 1});
    // Of the listed names only "signalGlow" gets this far, but so would a new name added without a
    // branch above, and it would show as a white glow.
    return procedural::signalGlow({1, 1, 1, 1});
}

// Lamp faces and puffs must not bleed over their edges; ground textures tile.
TextureSampling samplingFor(std::string_view name) {
    // The two prefixes also take in "laneMarkingsWhite" and "facadeLit". A name not matched here
    // is clamped, as "star", "softBlob" and the glows are.
    const bool tiles = name == "asphalt" || name.starts_with("laneMarkings") || name == "laneEdges" ||
                       name == "grass" || name == "speckle" || name == "planks" ||
                       name.starts_with("facade") || name == "checker" || name == "hazardStripes" ||
                       name == "trackTread";
    return {tiles ? TextureWrap::Repeat : TextureWrap::Clamp, TextureFilter::Linear, true};
}

struct Made {
    std::mutex mutex;  // loading threads read textures while the main thread draws
    // The transparent comparison lets find() take a string_view without building a string for each
    // lookup.
    std::map<std::string, TextureHandle, std::less<>> byName;
};

// A local static is constructed at the first call, even when several threads arrive together, so
// textures can be requested before this file's other statics would matter.
Made& made() {
    static Made m;
    return m;
}

}  // namespace

std::span<const std::string_view> sceneTextureNames() { return kNames; }

// Gives null for a name outside the list, before taking the lock. The lock then covers both search
// and insertion, so two threads asking for a new name at once end up with one texture.
TextureHandle sceneTexture(std::string_view name) {
    const auto known = std::find(kNames.begin(), kNames.end(), name);
    if (known == kNames.end()) return nullptr;
    Made& m = made();
    std::lock_guard lock(m.mutex);
    auto it = m.byName.find(name);
    if (it == m.byName.end()) {
        // The names live as long as the process, so the texture can make itself again.
        const std::string_view kept = *known;
        // The callback captures the listed name, not the argument, which may point into a caller's
        // short-lived string.
        it = m.byName
                 .emplace(std::string(kept),
                          Texture::create([kept] { return makeImage(kept); }, samplingFor(kept)))
                 .first;
    }
    return it->second;
}

// Compares handles, not images, so a texture made elsewhere has no name here even if it looks the
// same. The walk is short: the map holds at most one entry per listed name.
std::string_view sceneTextureName(const TextureHandle& texture) {
    if (!texture) return {};
    Made& m = made();
    std::lock_guard lock(m.mutex);
    // The map's keys live as long as the process, like the textures.
    for (const auto& [name, handle] : m.byName)
        if (handle == texture) return name;
    return {};
}

// JSON null clears the field, while a wrong type or an unknown name reports an error and leaves
// `out` as it was.
void FieldCodec<TextureHandle>::read(const Json& v, TextureHandle& out, FieldReader& r) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) return r.failExpected("a texture name or null", v);
    const auto& name = v.get_ref<const std::string&>();
    if (TextureHandle texture = sceneTexture(name)) {
        out = std::move(texture);
        return;
    }
    std::string known;
    // The separator is empty only before the first name, giving "asphalt, laneMarkings, ..." in
    // the message.
    for (std::string_view n : kNames) known += (known.empty() ? "" : ", ") + std::string(n);
    r.fail("no texture named '" + name + "' (one of: " + known + ")");
}

// A null handle and a texture without a scene name are both written as null, which reads back as
// no texture.
Json FieldCodec<TextureHandle>::write(const TextureHandle& v, FieldWriter&) {
    const std::string_view name = sceneTextureName(v);
    return name.empty() ? Json(nullptr) : Json(std::string(name));
}

}  // namespace greenlight
