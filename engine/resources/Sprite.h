#pragma once
// Sprite: a region of an image with a pivot and nine-slice borders, for the canvas and sprite renderers.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Image.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Image> image;
  Rect rect;                    // in image pixels, y from the top
  Vector2 pivot{0.5f, 0.5f};    // normalised within rect
  Vector4 border{0, 0, 0, 0};   // left, bottom, right, top in pixels, for nine-slice
  float pixelsPerUnit = 100.0f;
  std::string path;

  static std::shared_ptr<Sprite> FromImage(std::shared_ptr<Image> img) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, static_cast<float>(img->width), static_cast<float>(img->height)};
    s->path = img->path;
    s->image = std::move(img);
    return s;
  }
};

}  // namespace engine
