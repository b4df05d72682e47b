#pragma once
// WaterRenderer: a sea surface — a flat grid in the object's XZ plane, finer near the object's
// origin and coarser towards its edges, coloured by its distance from a stretch of land (pale
// and clear at the shore with a band of foam, deep blue further out) and rolled by waves in the
// vertex shader. The material's colour tints the whole surface.
#include <memory>

#include "engine/render/RendererComponent.h"

namespace engine {

struct WaterLook {
  Vector2 size{100, 100};  // full extents along X and Z
  int cells = 48;          // along each side
  float stretch = 1.0f;    // how many times longer the cells at the edges are than those in the middle
  Vector2 shoreMin{0, 0};  // the land, a rectangle in the object's XZ plane
  Vector2 shoreMax{0, 0};
  float depthRange = 30.0f;  // metres from the shore to full depth colour
  float foamWidth = 1.5f;
  Color shallowColor{0.4f, 0.85f, 0.85f, 0.55f};
  Color deepColor{0.05f, 0.3f, 0.6f, 0.92f};
  Color foamColor{1, 1, 1, 0.8f};
};

// The grid with its colours by depth (y = 0, normals up, wound to face up).
std::shared_ptr<Mesh> BuildWaterMesh(const WaterLook& look);
// 0 at the shore, 1 at full depth and beyond.
float WaterDepthFactor(const WaterLook& look, const Vector2& localXZ);

class WaterRenderer : public RendererComponent {
 public:
  WaterLook look;
  float waveHeight = 0.08f;  // metres, up and down
  float waveLength = 9.0f;   // metres between crests
  float waveSpeed = 1.2f;    // metres per second

  WaterRenderer();
  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;
  const std::shared_ptr<const Mesh>& SharedMesh();

 private:
  std::shared_ptr<const Mesh> mesh_;
  WaterLook built_;
};

}  // namespace engine
