#pragma once
// TextureResolver: turns a material's texture reference into pixels to draw. A texture that
// is named but missing is reported once and drawn as a loud checkerboard, so it is noticed.
#include <memory>
#include <set>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/resources/Image.h"

namespace engine {

class Component;

class TextureResolver {
 public:
  // Null for "no texture" (draw plain colour).
  std::shared_ptr<const Image> Resolve(const AssetRef<Image>& texture, const Component& owner);
  const std::shared_ptr<Image>& Placeholder();
  // A soft round dot, the look of particles without a texture.
  const std::shared_ptr<Image>& SoftDot();
  size_t ReportedCount() const { return reported_.size(); }

 private:
  std::set<std::string> reported_;
  std::shared_ptr<Image> placeholder_;
  std::shared_ptr<Image> softDot_;
};

}  // namespace engine
