#pragma once

// Textures are immutable images shared by the materials that use them. Creating one
// touches no GPU state; a renderer uploads it the first time it is drawn and frees the
// GPU copy once the last handle is gone. A texture made by a function lets go of its
// pixels once they are uploaded and makes them again if another renderer asks.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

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
    // Makes the image now and keeps `make` (which must give the same image every time)
    // to make it again after dropPixels().
    static TextureHandle create(std::function<PixelImage()> make, TextureSampling sampling = {});

    Texture(Passkey, PixelImage image, TextureSampling sampling, std::function<PixelImage()> make);

    // The pixels, made again first if they were dropped. Main thread only while a
    // renderer may drop them.
    const PixelImage& image() const;
    // Frees the pixels of a texture made by a function; the others keep theirs.
    void dropPixels() const;
    const TextureSampling& sampling() const { return sampling_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the life of the process; never reused.
    std::uint64_t id() const { return id_; }

private:
    mutable std::mutex mutex_;
    mutable PixelImage image_;
    std::function<PixelImage()> make_;
    TextureSampling sampling_;
    int width_, height_;
    std::uint64_t id_;
};

}  // namespace greenlight
