#pragma once
// GlRenderer: the OpenGL 3.3 core renderer — per camera a sky gradient, one lit forward pass (a
// directional light with a two-tone ambient, distance fog, waves on water surfaces) and an
// alpha-blended transparent pass; then the 2D overlays. Needs a current context.
#include <memory>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer final : public Renderer {
 public:
  // Null (with a log line) when no usable OpenGL 3.3 context is current.
  static std::unique_ptr<GlRenderer> Create();
  ~GlRenderer() override;

  void BeginFrame(int width, int height) override;
  void DrawView(const RenderView& view, const RenderLighting& lighting, const RenderList& list) override;
  void DrawOverlay(const DrawList2D& list, int width, int height) override;
  void EndFrame() override;
  bool ReadPixels(Image& out) override;
  RenderStats LastFrameStats() const override { return last_; }
  // Textures and meshes held on the GPU.
  size_t TextureCount() const { return textures_.size(); }
  size_t MeshCount() const { return meshes_.size(); }

 private:
  GlRenderer() = default;
  bool Init();
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    uint64_t version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
  };
  struct GpuTexture {
    std::weak_ptr<const Image> source;
    uint64_t version = 0;
    unsigned id = 0;
    bool mipmapped = false;
  };
  unsigned TextureFor(const std::shared_ptr<const Image>& image, bool mipmaps = false);
  const GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  void DrawItems(const std::vector<DrawItem>& items, bool transparent);
  void DrawSky(const RenderView& view, const RenderLighting& light, const Matrix4& viewProj);
  void Purge();

  struct Program3D {
    unsigned id = 0;
    int model, viewProj, normalMat, texST, swim, color, emission, lit, alphaOnly, lightDir, lightColor, ambient, tex;
    int wave, rim, groundAmbient, camPos, camForward, time, fog, fogColor;
  } p3_[2]{};  // untextured, textured
  struct ProgramSky {
    unsigned id = 0;
    int invViewProj, camPos, zenith, horizon;
  } sky_{};
  unsigned skyVao_ = 0;
  Vector4 fog_{0.0f};  // the view's fog uniform, without the additive switch
  struct Program2D {
    unsigned id = 0;
    int screen, alphaOnly, tex;
  } p2_[2]{};
  unsigned white_ = 0;
  unsigned dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Image*, GpuTexture> textures_;
  int width_ = 0, height_ = 0;
  int64_t frame_ = 0;
  RenderStats stats_, last_;
};

}  // namespace engine
