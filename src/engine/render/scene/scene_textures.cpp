#include "engine/render/scene/scene_textures.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>

#include "engine/render/procedural_textures.hpp"

namespace greenlight {
namespace {

constexpr std::array<std::string_view, 10> kNames{
    "asphalt",       "laneMarkings",     "grass",           "checker",   "softBlob", "signalGlow",
    "signalGlowRed", "signalGlowYellow", "signalGlowGreen", "trackTread"};

PixelImage makeImage(std::string_view name) {
    if (name == "asphalt") return procedural::asphalt();
    if (name == "laneMarkings") return procedural::laneMarkings();
    if (name == "grass") return procedural::grass();
    if (name == "checker") return procedural::checker();
    if (name == "softBlob") return procedural::softBlob();
    if (name == "trackTread") return procedural::trackTread();
    if (name == "signalGlowRed") return procedural::signalGlow({1.0f, 0.12f, 0.08f, 1});
    if (name == "signalGlowYellow") return procedural::signalGlow({1.0f, 0.72f, 0.1f, 1});
    if (name == "signalGlowGreen") return procedural::signalGlow({0.15f, 1.0f, 0.35f, 1});
    return procedural::signalGlow({1, 1, 1, 1});
}

// Lamp faces and puffs must not bleed over their edges; ground textures tile.
TextureSampling samplingFor(std::string_view name) {
    const bool tiles = name == "asphalt" || name == "laneMarkings" || name == "grass" || name == "checker" ||
                       name == "trackTread";
    return {tiles ? TextureWrap::Repeat : TextureWrap::Clamp, TextureFilter::Linear, true};
}

struct Made {
    std::mutex mutex;  // loading threads read textures while the main thread draws
    std::map<std::string, TextureHandle, std::less<>> byName;
};

Made& made() {
    static Made m;
    return m;
}

}  // namespace

std::span<const std::string_view> sceneTextureNames() { return kNames; }

TextureHandle sceneTexture(std::string_view name) {
    if (std::find(kNames.begin(), kNames.end(), name) == kNames.end()) return nullptr;
    Made& m = made();
    std::lock_guard lock(m.mutex);
    auto it = m.byName.find(name);
    if (it == m.byName.end())
        it = m.byName.emplace(std::string(name), Texture::create(makeImage(name), samplingFor(name))).first;
    return it->second;
}

std::string_view sceneTextureName(const TextureHandle& texture) {
    if (!texture) return {};
    Made& m = made();
    std::lock_guard lock(m.mutex);
    // The map's keys live as long as the process, like the textures.
    for (const auto& [name, handle] : m.byName)
        if (handle == texture) return name;
    return {};
}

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
    for (std::string_view n : kNames) known += (known.empty() ? "" : ", ") + std::string(n);
    r.fail("no texture named '" + name + "' (one of: " + known + ")");
}

Json FieldCodec<TextureHandle>::write(const TextureHandle& v, FieldWriter&) {
    const std::string_view name = sceneTextureName(v);
    return name.empty() ? Json(nullptr) : Json(std::string(name));
}

}  // namespace greenlight
