/*
 * Both create() overloads check the pixels before building the shared texture. The one given a
 * function keeps it, so that dropPixels() can empty the image and image() can fill it again, both
 * under the same mutex.
 */
#include "engine/render/texture.hpp"

#include <atomic>
#include <stdexcept>

namespace greenlight {

namespace {

// Starts at 1, so 0 is not handed out at first use. Relaxed order is enough, because just the
// number has to be unique.
std::atomic<std::uint64_t> nextTextureId{1};

bool holdsPixels(const PixelImage& image) {
    // The cast comes first so that the product is computed in size_t, not int: 2 by 3 pixels need
    // 24 entries.
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

TextureHandle Texture::create(PixelImage image, TextureSampling sampling) {
    if (!holdsPixels(image))
        throw std::invalid_argument("texture image has no pixels or the wrong number of them");
    return std::make_shared<const Texture>(Passkey{}, std::move(image), sampling, nullptr);
}

TextureHandle Texture::create(std::function<PixelImage()> make, TextureSampling sampling) {
    PixelImage image = make();
    if (!holdsPixels(image))
        throw std::invalid_argument("texture image has no pixels or the wrong number of them");
    return std::make_shared<const Texture>(Passkey{}, std::move(image), sampling, std::move(make));
}

// The parameter is moved from at once, so width_ and height_ read the member image_, which must
// stay declared before them.
Texture::Texture(Passkey, PixelImage image, TextureSampling sampling, std::function<PixelImage()> make)
    : image_(std::move(image)),
      make_(std::move(make)),
      sampling_(sampling),
      width_(image_.width),
      height_(image_.height),
      id_(nextTextureId.fetch_add(1, std::memory_order_relaxed)) {}

const PixelImage& Texture::image() const {
    std::lock_guard lock(mutex_);
    if (image_.pixels.empty() && make_) image_ = make_();
    return image_;
}

void Texture::dropPixels() const {
    std::lock_guard lock(mutex_);
    if (make_) image_.pixels = {};
}

}  // namespace greenlight
