#pragma once
// What the render system hands a renderer for one camera: the view, the light and the lists of
// draws (opaque ones front to back, transparent ones back to front), plus per-frame geometry
// that lines, particles, trails, sprites and world text build on the CPU.
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Image.h"

namespace engine {

class TextureResolver;

struct RenderView {
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 position{0.0f};
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  int width = 1;
  int height = 1;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color clearColor{0, 0, 0, 1};
  int cullingMask = -1;
  float time = 0;  // game seconds, for motions and scrolling
  // Screen pixels per world unit at distance 1 (perspective), or at any distance (orthographic).
  float pixelsPerUnit = 1;
  bool orthographic = false;
};

struct RenderLighting {
  bool hasLight = false;
  Vector3 direction{0, -1, 0};  // the way the light travels
  Color color{1, 1, 1, 1};      // already multiplied by the intensity
  Color ambient{0.4f, 0.4f, 0.45f, 1};
  Color groundAmbient{0.4f, 0.4f, 0.45f, 1};  // on surfaces facing down; between, a blend
  bool sky = false;
  Color skyZenith{0.2f, 0.5f, 0.9f, 1};
  Color skyHorizon{0.8f, 0.9f, 1.0f, 1};
  bool fog = false;
  Color fogColor{0.8f, 0.9f, 1.0f, 1};
  float fogStart = 40, fogEnd = 160;  // along the view
};

struct DrawItem {
  std::shared_ptr<const Mesh> mesh;  // null: a range of the list's dynamic geometry
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Matrix4 model{1.0f};
  Color color{1, 1, 1, 1};
  std::shared_ptr<const Image> texture;  // null: white
  Vector4 textureST{1, 1, 0, 0};          // scale xy, offset zw
  Color emission{0, 0, 0, 1};
  // Bends the mesh sideways along its local Z like a swimming body: amount, phase, front z, back z.
  Vector4 swim{0.0f};
  // Moves the surface up and down in rolling world-space waves: height, wave number, speed (0: off).
  Vector4 wave{0.0f};
  float rim = 0;  // extra opacity where the surface is seen edge on (glass)
  bool lit = true;
  bool transparent = false;
  bool additive = false;
  bool alphaOnlyTexture = false;  // the texture's alpha tints the colour (glyph atlases)
  bool doubleSided = false;
  int sortingOrder = 0;
  float depth = 0;  // along the camera's forward, for sorting
};

struct DynamicGeometry {
  std::vector<Vertex3D> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t BaseVertex() const { return static_cast<uint32_t>(vertices.size()); }
  uint32_t IndexCount() const { return static_cast<uint32_t>(indices.size()); }
  // Two triangles over four vertices already pushed from `base` (corner order around the quad).
  void AddQuadIndices(uint32_t base) { indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3}); }
};

struct RenderList {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  DynamicGeometry dynamic;
  void Clear() {
    opaque.clear();
    transparent.clear();
    dynamic.Clear();
  }
  void Add(DrawItem item) { (item.transparent ? transparent : opaque).push_back(std::move(item)); }
};

// Six planes (inward normals) of a view-projection's frustum, for culling by bounding sphere.
struct Frustum {
  // Zero planes until set: a context made by hand (tests, tools) culls nothing instead of reading
  // whatever the memory held.
  Vector4 planes[6] = {};
  static Frustum FromViewProjection(const Matrix4& viewProjection);
  bool IntersectsSphere(const Vector3& center, float radius) const;
};

// What a renderer component sees while it adds its draws for one camera.
struct RenderContext {
  RenderView view;
  Frustum frustum;
  TextureResolver* textures = nullptr;
  float DepthOf(const Vector3& p) const { return glm::dot(p - view.position, view.forward); }
};

}  // namespace engine
