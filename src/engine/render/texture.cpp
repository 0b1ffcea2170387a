#include "engine/render/texture.hpp"

#include <atomic>
#include <stdexcept>

namespace greenlight {

namespace {

std::atomic<std::uint64_t> nextTextureId{1};

}  // namespace

TextureHandle Texture::create(PixelImage image, TextureSampling sampling) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw std::invalid_argument("texture image has no pixels or the wrong number of them");
    }
    return std::make_shared<const Texture>(Passkey{}, std::move(image), sampling);
}

Texture::Texture(Passkey, PixelImage image, TextureSampling sampling)
    : image_(std::move(image)),
      sampling_(sampling),
      id_(nextTextureId.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace greenlight
