#pragma once
// DrawList2D: what the screen canvas hands the renderer each frame. Screen pixels, origin at the
// top left, drawn in order with alpha blending.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Image.h"

namespace engine {

struct Vertex2D {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct DrawCommand2D {
  std::shared_ptr<const Image> texture;  // null: untextured (white)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;
  Rect clipRect;  // screen pixels, when clip
  bool alphaOnlyTexture = false;  // font atlases: the texture's alpha tints the vertex colour
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // A quad from four corners (top-left, top-right, bottom-right, bottom-left) with their uvs.
  void AddQuad(const Vector2 p[4], const Vector2 uv[4], const Color& c, std::shared_ptr<const Image> texture,
               bool alphaOnly = false, const Rect* clipRect = nullptr) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], c});
    const bool clip = clipRect != nullptr;
    if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip ||
        (clip && !(commands.back().clipRect == *clipRect)) || commands.back().alphaOnlyTexture != alphaOnly) {
      DrawCommand2D cmd;
      cmd.texture = std::move(texture);
      cmd.firstIndex = static_cast<uint32_t>(indices.size());
      cmd.clip = clip;
      if (clip) cmd.clipRect = *clipRect;
      cmd.alphaOnlyTexture = alphaOnly;
      commands.push_back(std::move(cmd));
    }
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), idx, idx + 6);
    commands.back().indexCount += 6;
  }
};

}  // namespace engine

namespace engine {

// Something that draws over the 3D frame (the screen canvas, the debug console's stand-ins).
// The renderer asks every registered source in ascending Order() after the 3D pass.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual int OverlayOrder() const { return 0; }
  virtual void CollectOverlay(DrawList2D& out, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
