#pragma once
// Image: CPU-side RGBA8 pixels. Renderers upload it lazily and again when `version` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
  std::string path;           // resource path it came from, if any
  uint64_t version = 1;       // bump after changing pixels
  bool placeholder = false;   // stands in for a missing file
  bool linearFilter = true;

  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  static std::shared_ptr<Image> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
      img->rgba[i] = r;
      img->rgba[i + 1] = g;
      img->rgba[i + 2] = b;
      img->rgba[i + 3] = a;
    }
    return img;
  }
};

}  // namespace engine
