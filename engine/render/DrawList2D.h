#pragma once
// DrawList2D: what the screen canvas hands the renderer each frame. Screen pixels, origin at the
// top left, drawn in order with alpha blending.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Image.h"

namespace engine {

struct Vertex2D {
  Vector2 position;
  Vector2 uv;  // (0, 0) is the texture's top-left pixel: Image rows run from the top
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

namespace engine {

// The overlay sources of a world (a world service): a source adds itself while it wants to be
// drawn and removes itself before it goes.
class OverlayRegistry {
 public:
  void Add(OverlaySource* source) {
    Remove(source);
    sources_.push_back(source);
  }
  void Remove(OverlaySource* source) { std::erase(sources_, source); }
  const std::vector<OverlaySource*>& Sources() const { return sources_; }
  // In ascending OverlayOrder(); equal orders keep the order they were added in.
  std::vector<OverlaySource*> Sorted() const {
    std::vector<OverlaySource*> out = sources_;
    std::stable_sort(out.begin(), out.end(),
                     [](OverlaySource* a, OverlaySource* b) { return a->OverlayOrder() < b->OverlayOrder(); });
    return out;
  }

 private:
  std::vector<OverlaySource*> sources_;
};

// The world's overlay registry, made on first use (World is a template parameter so that this
// header needs no engine core beyond math).
template <class W>
OverlayRegistry& OverlaysOf(W& world) {
  if (auto* r = world.template GetService<OverlayRegistry>()) return *r;
  return world.template Emplace<OverlayRegistry>();
}

}  // namespace engine
