#pragma once
// RenderSystem: draws the world every frame through its Renderer — each enabled camera in
// ascending depth (opaque draws front to back, then transparent ones back to front), then the
// registered 2D overlays (the screen canvas) on top.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureResolver.h"

namespace engine {

class RenderSystem : public System {
 public:
  // Adds itself to the world, and leaves it when destroyed. The renderer is not owned.
  RenderSystem(World& world, Renderer* renderer);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  int Order() const override { return 1000; }
  void OnRender() override;

  void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* GetRenderer() const { return renderer_; }
  RenderSettings& Settings() { return *settings_; }
  OverlayRegistry& Overlays() { return *overlays_; }
  TextureResolver& Textures() { return textures_; }

  // Fills `out` with what one camera would draw, sorted; also what OnRender hands the renderer.
  void BuildList(const class Camera& camera, RenderView& view, RenderList& out);
  RenderLighting Lighting();
  // The overlay sources in drawing order: the registry's, then one set as a world service.
  std::vector<OverlaySource*> OverlaySources() const;

 private:
  World& world_;
  Renderer* renderer_;
  RenderSettings* settings_;
  OverlayRegistry* overlays_;
  TextureResolver textures_;
  RenderList list_;
  DrawList2D overlay_;
};

}  // namespace engine
