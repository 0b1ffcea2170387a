#pragma once

// Textures are immutable images shared by the materials that use them. Creating one
// touches no GPU state; a renderer uploads it the first time it is drawn and frees the
// GPU copy once the last handle is gone.

#include <cstdint>
#include <memory>

#include "engine/render/pixel_image.hpp"

namespace greenlight {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Linear, Nearest };

struct TextureSampling {
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    bool mipmaps = true;  // trilinear minification; off for UI images and font atlases
};

class Texture;
using TextureHandle = std::shared_ptr<const Texture>;

class Texture : public std::enable_shared_from_this<Texture> {
    struct Passkey {};

public:
    // Throws std::invalid_argument for an image without pixels.
    static TextureHandle create(PixelImage image, TextureSampling sampling = {});

    Texture(Passkey, PixelImage image, TextureSampling sampling);

    const PixelImage& image() const { return image_; }
    const TextureSampling& sampling() const { return sampling_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // Unique for the life of the process; never reused.
    std::uint64_t id() const { return id_; }

private:
    PixelImage image_;
    TextureSampling sampling_;
    std::uint64_t id_;
};

}  // namespace greenlight
