/*
 * Gives renderers an image to draw for a texture reference, falling back to a generated
 * checkerboard when the reference can't be met. The two generated images are built on first use
 * and then shared by later callers, so a change to one shows wherever it is drawn. The set of
 * reported keys lasts as long as the resolver and limits the log to one warning per key.
 */
#include "engine/render/TextureResolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const Image> TextureResolver::Resolve(const AssetRef<Image>& texture, const Component& owner) {
  // An image counts as usable only if its buffer holds four bytes per pixel: 8 x 8 needs 256. The
  // cast makes the product a size_t before it can overflow an int.
  if (const auto img = texture.Shared(); img && img->width > 0 && img->height > 0 &&
                                         img->rgba.size() >= static_cast<size_t>(img->width) * img->height * 4)
    return img;
  if (texture.Path().empty() && !texture.Untyped()) return nullptr;
  // A named texture is reported once however many objects use it; a reference without a path is
  // reported once per owner path instead.
  const std::string key = texture.Path().empty() ? owner.gameObject()->Path() : texture.Path();
  if (reported_.insert(key).second)
    Log::Warning("[Render] Missing texture '" + texture.Path() + "' on " + owner.gameObject()->Path() +
                 ": drawing a placeholder");
  return Placeholder();
}

const std::shared_ptr<Image>& TextureResolver::Placeholder() {
  if (!placeholder_) {
    placeholder_ = Image::Solid(8, 8, 255, 0, 255);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if ((x / 2 + y / 2) % 2) {
          uint8_t* p = placeholder_->Pixel(x, y);
          p[0] = p[1] = p[2] = 0;
        }
    placeholder_->linearFilter = false;
    placeholder_->placeholder = true;
    placeholder_->path = "(missing texture)";
  }
  return placeholder_;
}

const std::shared_ptr<Image>& TextureResolver::SoftDot() {
  if (!softDot_) {
    constexpr int n = 32;
    softDot_ = Image::Solid(n, n, 255, 255, 255, 0);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Opaque out to 0.6 of the radius, then fading to nothing at 1. At distance 0.8 a is 0.5,
        // and the smoothing curve below keeps it at 0.5, for an alpha of 127.
        const float a = std::clamp((1.0f - d) * 2.5f, 0.0f, 1.0f);
        softDot_->Pixel(x, y)[3] = static_cast<uint8_t>(a * a * (3 - 2 * a) * 255.0f);
      }
  }
  return softDot_;
}

}  // namespace engine
