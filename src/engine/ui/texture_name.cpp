/*
 * Checks texture names against a fixed list and turns them into generated images. A lookup finds
 * the name in that list first, then makes its texture on the first request and hands out the same
 * pointer afterwards. Reading a JSON field only validates and stores the name, so loading
 * generates no image.
 */
#include "engine/ui/texture_name.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "engine/render/procedural_textures.hpp"
#include "engine/render/texture.hpp"

namespace greenlight::ui {
namespace {

constexpr std::array<std::string_view, 10> kNames{"asphalt",  "laneMarkings", "grass", "checker",
                                                  "softBlob", "signalGlow",   "disc",  "ring",
                                                  "wheelRim", "star"};

// The last return takes whatever no branch matched. A name added to `kNames` without a branch here
// would pass validation and silently draw as the glow.
PixelImage makeImage(std::string_view name) {
    if (name == "asphalt") return procedural::asphalt();
    if (name == "laneMarkings") return procedural::laneMarkings();
    if (name == "grass") return procedural::grass();
    if (name == "checker") return procedural::checker();
    if (name == "softBlob") return procedural::softBlob(128);
    if (name == "star") return procedural::star(128);
    if (name == "disc") return procedural::ring(0, 0, 128);
    if (name == "ring") return procedural::ring(0.82f, 0, 128);
    // The steering wheel's rim: thick, lit from above, smooth at the large size it is shown.
    if (name == "wheelRim") return procedural::ring(0.7f, 0.35f, 256);
    return procedural::signalGlow({1, 1, 1, 1}, 128);  // white, so the image's colour tints it
}

}  // namespace

std::span<const std::string_view> textureNames() { return kNames; }

bool isTextureName(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

const Texture* namedTexture(std::string_view name) {
    const auto known = std::find(kNames.begin(), kNames.end(), name);
    if (known == kNames.end()) return nullptr;
    // The transparent comparison lets `find` take the string_view directly, so a repeated lookup
    // builds no std::string.
    static std::map<std::string, TextureHandle, std::less<>> made;
    auto it = made.find(name);
    if (it == made.end()) {
        TextureSampling sampling{TextureWrap::Clamp, TextureFilter::Linear, false};
        // The lambda captures the list's own view, not `name`, whose characters belong to the
        // caller and could be gone by the time the image is made.
        const std::string_view kept = *known;  // lives as long as the process
        it = made.emplace(std::string(kept), Texture::create([kept] { return makeImage(kept); }, sampling))
                 .first;
    }
    return it->second.get();
}

}  // namespace greenlight::ui

namespace greenlight {

void FieldCodec<ui::TextureName>::read(const Json& v, ui::TextureName& out, FieldReader& r) {
    if (v.is_null()) {
        out = {};
        return;
    }
    // A failed read, here or at the end, leaves `out` as it was.
    if (!v.is_string()) return r.failExpected("a texture name or null", v);
    const auto& name = v.get_ref<const std::string&>();
    if (ui::isTextureName(name)) {
        out.name = name;
        return;
    }
    std::string known;
    for (std::string_view n : ui::textureNames())
        known += std::string(known.empty() ? "" : ", ") + std::string(n);
    r.fail("no texture named '" + name + "' (one of: " + known + ")");
}

}  // namespace greenlight
